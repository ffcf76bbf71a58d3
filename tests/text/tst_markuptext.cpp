// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Markup the web writes, read as text: HTML reduced to its words, and the
// lenient reader's tokens for documents an XML reader refuses.
#include "text/HtmlText.h"
#include "text/LenientXmlReader.h"

#include <QtTest>

namespace {

// The reader's tokens as short texts: "<ns|name a=v>", "</name>", "'text'".
QStringList tokens(const QString &input, const LenientXmlReader::Options &options = {})
{
    LenientXmlReader reader(input, options);
    QStringList out;
    for (;;) {
        switch (reader.readNext()) {
        case LenientXmlReader::Token::StartElement: {
            QString start
                = u'<' + reader.namespaceUri().toString() + u'|' + reader.name().toString();
            const QString href = reader.attribute(u"href");
            if (!href.isNull())
                start += QStringLiteral(" href=") + href;
            out << start + u'>';
            break;
        }
        case LenientXmlReader::Token::EndElement:
            out << QStringLiteral("</") + reader.name().toString() + u'>';
            break;
        case LenientXmlReader::Token::Characters:
            out << u'\'' + reader.text().toString() + u'\'';
            break;
        case LenientXmlReader::Token::EndOfDocument:
            return out;
        }
    }
}

} // namespace

class tst_MarkupText : public QObject
{
    Q_OBJECT
private slots:
    void plainText_wordsOfHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("inline tags sit inside words") << "caf<b>&eacute;</b> <i>au</i> lait"
                                                      << "caf\u00e9 au lait";
        QTest::newRow("block tags keep words apart") << "<p>One</p><p>Two<br>Three</p>"
                                                     << "One Two Three";
        QTest::newRow("scripts, styles and comments are not text")
            << "a<script>var x = '<p>no</p>';</script>b<style>p{}</style>c<!-- <p>d</p> -->e"
            << "abce";
        QTest::newRow("runs of space made one, ends trimmed") << "  a \n\t b  "
                                                              << "a b";
        QTest::newRow("a lone < is text") << "1 < 2 &amp;&amp; 3 > 2"
                                          << "1 < 2 && 3 > 2";
        QTest::newRow("a tag never closed ends the text") << "words <a href='x"
                                                          << "words";
    }

    void plainText_wordsOfHtml()
    {
        QFETCH(QString, html);
        QTEST(HtmlText::plainText(html), "text");
    }

    void lenientReader_tokens_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("namespaces by prefix and default")
            << "<r xmlns='urn:d' xmlns:p='urn:p'><p:a/>t</r>"
            << QStringList { "<urn:d|r>", "<urn:p|a>", "</a>", "'t'", "</r>" };
        QTest::newRow("end tag closes what was opened inside it")
            << "<a><b><c>x</a>y"
            << QStringList { "<|a>", "<|b>", "<|c>", "'x'", "</c>", "</b>", "</a>", "'y'" };
        QTest::newRow("end tag matching nothing is dropped")
            << "<a></b>x</a>" << QStringList { "<|a>", "'x'", "</a>" };
        QTest::newRow("open at the end, closed there")
            << "<a><b>x" << QStringList { "<|a>", "<|b>", "'x'", "</b>", "</a>" };
        QTest::newRow("references, bare ampersand, cdata")
            << "<a>&eacute;&amp; & &#65;<![CDATA[&lt;]]></a>"
            << QStringList { "<|a>", "'\u00e9& & A'", "'&lt;'", "</a>" };
        QTest::newRow("missing last >, unquoted attribute")
            << "<a href=x.html>t</a" << QStringList { "<|a href=x.html>", "'t'", "</a>" };
        QTest::newRow("doctype with internal subset, comment, declaration")
            << "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e 'v'>]><!-- c --><r/>"
            << QStringList { "<|r>", "</r>" };
    }

    void lenientReader_tokens()
    {
        QFETCH(QString, input);
        QTEST(tokens(input), "expected");
    }

    void lenientReader_textOnlyElementsCloseEachOther()
    {
        LenientXmlReader::Options options;
        options.textOnlyElements = { QStringLiteral("title"), QStringLiteral("description") };
        options.sectionElements = { QStringLiteral("item") };
        QCOMPARE(tokens(QStringLiteral("<title>T<description>D<br>E<item>"), options),
            QStringList({ "<|title>", "'T'", "</title>", "<|description>", "'D'", "<|br>", "'E'",
                "</br>", "</description>", "<|item>", "</item>" }));
    }

    // Nesting beyond the reader's depth and a flood of end tags stay linear:
    // a hundred thousand of each is read in one pass.
    void lenientReader_hostileNestingIsLinear()
    {
        const int count = 100000;
        QString input;
        input.reserve(count * 8);
        for (int i = 0; i < count; ++i)
            input += QStringLiteral("<a>");
        for (int i = 0; i < count; ++i)
            input += QStringLiteral("</b>");
        LenientXmlReader reader(input);
        int starts = 0;
        for (LenientXmlReader::Token token;
             (token = reader.readNext()) != LenientXmlReader::Token::EndOfDocument;)
            starts += token == LenientXmlReader::Token::StartElement ? 1 : 0;
        QCOMPARE(starts, LenientXmlReader::MaxDepth);
    }
};

QTEST_GUILESS_MAIN(tst_MarkupText)
#include "tst_markuptext.moc"
