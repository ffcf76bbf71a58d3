// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/XmlTextDecoding.h"

#include <QStringEncoder>
#include <QtTest>

namespace {

// text in encoding, with a byte order mark when bom is set.
QByteArray encoded(const QString &text, QStringConverter::Encoding encoding, bool bom)
{
    QStringEncoder encoder(
        encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

const QString kEuro = QStringLiteral("\u20ac");
const QString kEacute = QStringLiteral("\u00e9");
const QString kReplacement = QString(QChar::ReplacementCharacter);

} // namespace

class tst_XmlTextDecoding : public QObject
{
    Q_OBJECT
private slots:
    void decodeDocument_byDeclaredEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");

        const QByteArray utf8Declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        const QString utf8DeclaredText = QString::fromLatin1(utf8Declared);
        const QByteArray cp1252Declared = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
        const QString cp1252DeclaredText = QString::fromLatin1(cp1252Declared);
        const QString utf8 = QStringLiteral("UTF-8");
        const QString cp1252 = QStringLiteral("windows-1252");

        QTest::newRow("utf-8 declared")
            << utf8Declared + "<t>caf\xc3\xa9 \xe2\x82\xac</t>" << QString()
            << utf8DeclaredText + "<t>caf" + kEacute + " " + kEuro + "</t>" << utf8;
        QTest::newRow("utf-8 undeclared")
            << QByteArray("<t>caf\xc3\xa9</t>") << QString() << "<t>caf" + kEacute + "</t>" << utf8;
        QTest::newRow("utf-8 with byte order mark, which is dropped")
            << QByteArray("\xef\xbb\xbf<t>caf\xc3\xa9</t>") << QString()
            << "<t>caf" + kEacute + "</t>" << utf8;
        QTest::newRow("byte order mark wins over the declaration")
            << "\xef\xbb\xbf" + cp1252Declared + "\xc3\xa9" << QString()
            << cp1252DeclaredText + kEacute << utf8;
        QTest::newRow("windows-1252 declared")
            << cp1252Declared + "caf\xe9 \x80" << QString()
            << cp1252DeclaredText + "caf" + kEacute + " " + kEuro << cp1252;
        QTest::newRow("single quotes, blanks around =, name in capitals")
            << QByteArray("<?xml version='1.0' encoding = 'ISO-8859-1' ?>\xe9") << QString()
            << "<?xml version='1.0' encoding = 'ISO-8859-1' ?>" + kEacute << cp1252;
        // Read as browsers do: 0x80 is the euro sign, not a control character.
        QTest::newRow("iso-8859-1 declared, 0x80 read as Windows-1252")
            << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\x80") << QString()
            << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + kEuro << cp1252;
        QTest::newRow("us-ascii declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>a\xe9") << QString()
            << "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>a" + kEacute << cp1252;
        QTest::newRow("declaration after blank lines")
            << "\r\n  " + cp1252Declared + "\xe9" << QString()
            << "\r\n  " + cp1252DeclaredText + kEacute << cp1252;
        QTest::newRow("iso-8859-1 by charset only")
            << QByteArray("<t>caf\xe9</t>") << QStringLiteral("ISO-8859-1")
            << "<t>caf" + kEacute + "</t>" << cp1252;
        QTest::newRow("declaration wins over charset")
            << utf8Declared + "\xc3\xa9" << QStringLiteral("iso-8859-1")
            << utf8DeclaredText + kEacute << utf8;
        QTest::newRow("charset utf-8, bytes are not: falls back")
            << QByteArray("caf\xe9") << QStringLiteral("utf-8") << "caf" + kEacute << cp1252;
        QTest::newRow("declared utf-8 holds, a bad byte becomes U+FFFD")
            << utf8Declared + "caf\xe9!" << QString()
            << utf8DeclaredText + "caf" + kReplacement + "!" << utf8;
        QTest::newRow("undeclared, not utf-8: falls back")
            << QByteArray("<t>caf\xe9</t>") << QString() << "<t>caf" + kEacute + "</t>" << cp1252;
        QTest::newRow("undeclared, utf-8 cut off at the end: falls back")
            << QByteArray("caf\xc3") << QString() << QStringLiteral("caf\u00c3") << cp1252;
        QTest::newRow("undeclared, overlong utf-8: falls back")
            << QByteArray("a\xc0\xafz") << QString() << QStringLiteral("a\u00c0\u00afz") << cp1252;
        QTest::newRow("unknown charset counts as none")
            << QByteArray("\xc3\xa9") << QStringLiteral("x-unheard-of") << kEacute << utf8;
        QTest::newRow("utf-16 named over single-byte text contradicts it")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\xc3\xa9") << QString()
            << "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kEacute << utf8;
        QTest::newRow("declaration never closed is none")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"\xc3\xa9") << QString()
            << "<?xml version=\"1.0\" encoding=\"windows-1252\"" + kEacute << utf8;
        QTest::newRow("encoding attribute of an element is no declaration")
            << QByteArray("<rss encoding=\"windows-1252\">\xc3\xa9") << QString()
            << "<rss encoding=\"windows-1252\">" + kEacute << utf8;
        QTest::newRow("empty") << QByteArray() << QString() << QString() << utf8;

        const QString wide = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                                            "<t>caf\u00e9 \u20ac \U0001F600</t>");
        QTest::newRow("utf-16 little-endian with byte order mark") << encoded(wide,
            QStringConverter::Utf16LE, true) << QString() << wide << QStringLiteral("UTF-16LE");
        QTest::newRow("utf-16 big-endian with byte order mark")
            << encoded(wide, QStringConverter::Utf16BE, true) << QStringLiteral("iso-8859-1")
            << wide << QStringLiteral("UTF-16BE");
        QTest::newRow("utf-16 little-endian without byte order mark") << encoded(wide,
            QStringConverter::Utf16LE, false) << QString() << wide << QStringLiteral("UTF-16LE");
        QTest::newRow("utf-16 big-endian without byte order mark") << encoded(wide,
            QStringConverter::Utf16BE, false) << QString() << wide << QStringLiteral("UTF-16BE");
        QTest::newRow("utf-32 little-endian with byte order mark") << encoded(wide,
            QStringConverter::Utf32LE, true) << QString() << wide << QStringLiteral("UTF-32LE");
        QTest::newRow("utf-32 big-endian without byte order mark") << encoded(wide,
            QStringConverter::Utf32BE, false) << QString() << wide << QStringLiteral("UTF-32BE");
        QTest::newRow("utf-16 with an odd byte at the end")
            << encoded(QStringLiteral("<t>"), QStringConverter::Utf16LE, true) + 'x' << QString()
            << "<t>" + kReplacement << QStringLiteral("UTF-16LE");
    }

    void decodeDocument_byDeclaredEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, charset);
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        const XmlTextDecoding::DecodedDocument document = XmlTextDecoding::decode(bytes, charset);
        QCOMPARE(document.encoding, encoding);
        QCOMPARE(document.text, text);
        QVERIFY(document.unreadableEncoding.isEmpty());
    }

    // Bytes written out by hand (not by the converter under test) in each
    // family of encodings feeds use, declared each way a feed declares.
    void decode_everyEncodingFamily_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("Shift_JIS") << QByteArray("Shift_JIS") << QByteArray("\x93\xfa\x96\x7b")
                                   << QStringLiteral("\u65e5\u672c");
        QTest::newRow("EUC-JP") << QByteArray("EUC-JP") << QByteArray("\xc6\xfc\xcb\xdc")
                                << QStringLiteral("\u65e5\u672c");
        QTest::newRow("ISO-2022-JP, stateful")
            << QByteArray("ISO-2022-JP") << QByteArray("\x1b$BF|K\\\x1b(B!")
            << QStringLiteral("\u65e5\u672c!");
        QTest::newRow("EUC-KR") << QByteArray("euc-kr") << QByteArray("\xc7\xd1\xb1\xb9")
                                << QStringLiteral("\ud55c\uad6d");
        QTest::newRow("Big5") << QByteArray("Big5") << QByteArray("\xa4\xa4\xa4\xe5")
                              << QStringLiteral("\u4e2d\u6587");
        QTest::newRow("GB18030") << QByteArray("GB18030") << QByteArray("\xd6\xd0\xce\xc4")
                                 << QStringLiteral("\u4e2d\u6587");
        QTest::newRow("windows-1251")
            << QByteArray("windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2")
            << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << QByteArray("\xf0\xd2\xc9\xd7\xc5\xd4")
                                << QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
        QTest::newRow("ISO-8859-2") << QByteArray("ISO-8859-2") << QByteArray("\xa3\xf3\x64\xbc")
                                    << QStringLiteral("\u0141\u00f3d\u017a");
        QTest::newRow("ISO-8859-15")
            << QByteArray("iso-8859-15") << QByteArray("\xa4") << QStringLiteral("\u20ac");
        // Missing from Debian's ICU data: read through iconv.
        QTest::newRow("ISO-8859-16") << QByteArray("ISO-8859-16") << QByteArray("\xde\x61r\xe3")
                                     << QStringLiteral("\u021aar\u0103");
    }

    void decode_everyEncodingFamily()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QByteArray body = "<t>" + bytes + "</t>";
        const QString expected = "<t>" + text + "</t>";
        for (const char quote : { '"', '\'' }) {
            const QByteArray declaration
                = "<?xml version='1.0' encoding=" + (quote + name + quote) + "?>";
            const XmlTextDecoding::DecodedDocument declared
                = XmlTextDecoding::decode(declaration + body);
            QCOMPARE(declared.text, QString::fromLatin1(declaration) + expected);
            QCOMPARE(declared.encoding.toLower().remove(u'_').remove(u'-'),
                QString::fromLatin1(name).toLower().remove(u'_').remove(u'-'));
        }
        const XmlTextDecoding::DecodedDocument byCharset
            = XmlTextDecoding::decode(body, QString::fromLatin1(name));
        QCOMPARE(byCharset.text, expected);
    }

    // An encoding no converter here knows is named, never guessed; only
    // bytes that are UTF-8 anyway survive a server's unknown charset.
    void decode_unknownEncodingIsNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<QString>("text");
        QTest::newRow("declared") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"x-unheard-of\"?>\xc3\xa9")
                                  << QString() << QStringLiteral("x-unheard-of") << QString();
        QTest::newRow("declared with a space in the name")
            << QByteArray("<?xml version=\"1.0\" encoding=\"shift jis\"?>a") << QString()
            << QStringLiteral("shift jis") << QString();
        QTest::newRow("charset, bytes not utf-8")
            << QByteArray("<t>\xe9</t>") << QStringLiteral("x-unheard-of")
            << QStringLiteral("x-unheard-of") << QString();
        QTest::newRow("charset, bytes utf-8")
            << QByteArray("<t>\xc3\xa9</t>") << QStringLiteral("x-unheard-of") << QString()
            << QStringLiteral("<t>\u00e9</t>");
    }

    void decode_unknownEncodingIsNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, charset);
        const XmlTextDecoding::DecodedDocument document = XmlTextDecoding::decode(bytes, charset);
        QTEST(document.unreadableEncoding, "unreadable");
        QTEST(document.text, "text");
    }

    void charsetOf_contentType_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("charset");
        QTest::newRow("plain") << "text/xml; charset=ISO-8859-1"
                               << "ISO-8859-1";
        QTest::newRow("quoted, no blank") << "application/rss+xml;charset=\"utf-8\""
                                          << "utf-8";
        QTest::newRow("name in capitals, blanks around =") << "text/xml; Charset = windows-1252 "
                                                           << "windows-1252";
        QTest::newRow("after another parameter") << "text/xml; format=flowed; charset=us-ascii"
                                                 << "us-ascii";
        QTest::newRow("before another parameter") << "text/xml; charset=utf-8; q=1"
                                                  << "utf-8";
        QTest::newRow("no parameter") << "text/xml"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("charset without value") << "text/xml; charset"
                                               << "";
        QTest::newRow("charset in the media type is no parameter") << "charset=utf-8"
                                                                   << "";
        QTest::newRow("empty quotes") << "text/xml; charset=\"\""
                                      << "";
    }

    void charsetOf_contentType()
    {
        QFETCH(QString, contentType);
        QTEST(XmlTextDecoding::charsetOf(contentType), "charset");
    }

    void decodeContent_referencesAndCdata_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Tom and Jerry"
                               << "Tom and Jerry";
        QTest::newRow("title of the feed") << "Tom &amp; Jerry &#233;"
                                           << "Tom & Jerry " + kEacute;
        QTest::newRow("the five named entities") << "&amp; &lt;3 &gt; &quot;x&quot; &apos;y&apos;"
                                                 << "& <3 > \"x\" 'y'";
        QTest::newRow("decimal and hexadecimal") << "&#233;t&#xE9; &#x20ac; &#X41;&#0065;"
                                                 << kEacute + "t" + kEacute + " " + kEuro + " AA";
        QTest::newRow("beyond the basic plane") << "&#128512;&#x1F600;"
                                                << "\U0001F600\U0001F600";
        QTest::newRow("tab and line feed") << "a&#9;b&#xA;c"
                                           << "a\tb\nc";
        QTest::newRow("zero") << "a&#0;b"
                              << "a" + kReplacement + "b";
        QTest::newRow("control character") << "&#1;" << kReplacement;
        QTest::newRow("surrogates") << "&#xD800;&#56320;" << kReplacement + kReplacement;
        QTest::newRow("not a character") << "&#xFFFE;&#xFFFF;" << kReplacement + kReplacement;
        QTest::newRow("beyond unicode") << "&#x110000;" << kReplacement;
        QTest::newRow("far beyond unicode")
            << "&#99999999999999999999999999999999;&#xFFFFFFFFFFFFFFFFFFFF;"
            << kReplacement + kReplacement;
        QTest::newRow("no semicolon") << "&#233 &#x41"
                                      << "&#233 &#x41";
        QTest::newRow("no digits") << "&#; &#x; &#"
                                   << "&#; &#x; &#";
        QTest::newRow("digit of the wrong base") << "&#xG1; &#1A;"
                                                 << "&#xG1; &#1A;";
        QTest::newRow("html's named references") << "&nbsp; &eacute; &AMP; &hellip; &fjlig;"
                                                 << "\u00a0 " + kEacute + " & \u2026 fj";
        QTest::newRow("beyond the basic plane by name") << "&Afr;"
                                                        << "\U0001D504";
        QTest::newRow("names need their semicolon, and the case they have")
            << "&eacute &amp &Eacute; &EACUTE; &unheardof;"
            << "&eacute &amp \u00c9 &EACUTE; &unheardof;";
        QTest::newRow("a name longer than any stops the search") << "&" + QString(40, u'a') + ";"
                                                                 << "&" + QString(40, u'a') + ";";
        QTest::newRow("bare ampersands") << "a & b &"
                                         << "a & b &";
        QTest::newRow("decoded once") << "&amp;lt; &amp;#233;"
                                      << "&lt; &#233;";
        QTest::newRow("cdata as is") << "<![CDATA[Tom & Jerry &amp; <b>]]>"
                                     << "Tom & Jerry &amp; <b>";
        QTest::newRow("cdata among text") << "a &amp; <![CDATA[&lt;]]> b<![CDATA[]]>"
                                          << "a & &lt; b";
        QTest::newRow("cdata never closed") << "x<![CDATA[rest &amp;"
                                            << "xrest &amp;";
        QTest::newRow("escaped markup shown as markup") << "&lt;p&gt;Hello&lt;/p&gt;"
                                                        << "<p>Hello</p>";
        QTest::newRow("markup kept") << "<b>bold</b> <![CDATA"
                                     << "<b>bold</b> <![CDATA";
        QTest::newRow("empty") << ""
                               << "";
    }

    void decodeContent_referencesAndCdata()
    {
        QFETCH(QString, content);
        QTEST(XmlTextDecoding::decodeContent(content), "text");
    }

    // Any bytes at all decode without failing, and a long run of digits or
    // of reference starts is read in one pass.
    void hostileInput_decodesWithoutFailing()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        for (const QString &charset : { QString(), QStringLiteral("utf-8") }) {
            for (const QByteArray &prefix :
                { QByteArray(), QByteArray("\xff\xfe"), QByteArray("\xfe\xff"),
                    QByteArray("\xef\xbb\xbf"), QByteArray("<?xml encoding=\"") }) {
                const QString text = XmlTextDecoding::decodeDocument(prefix + all, charset);
                QVERIFY(!text.isEmpty());
            }
        }
        const QString digits = "&#" + QString(1 << 20, u'9');
        QCOMPARE(XmlTextDecoding::decodeContent(digits), digits);
        const QString starts = QString(1 << 20, u'&') + "&#";
        QCOMPARE(XmlTextDecoding::decodeContent(starts), starts);
    }
};

QTEST_GUILESS_MAIN(tst_XmlTextDecoding)
#include "tst_xmltextdecoding.moc"
