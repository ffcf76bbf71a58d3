// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/HtmlText.h"

#include "text/XmlTextDecoding.h"

#include <QStringList>
#include <QStringView>

namespace HtmlText {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Appends c, making a run of white space one space and dropping it at the
// start.
void appendCollapsed(QString &out, QChar c)
{
    if (isSpace(c)) {
        if (!out.isEmpty() && out.back() != u' ')
            out += u' ';
        return;
    }
    out += c;
}

// The name of the tag whose "<" is at text[at], lower case, without a
// leading "/".
QString tagName(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (i < text.size() && text.at(i) == u'/')
        ++i;
    const qsizetype start = i;
    while (i < text.size() && text.at(i).isLetterOrNumber())
        ++i;
    return text.sliced(start, i - start).toString().toLower();
}

} // namespace

bool separatesWords(const QString &name)
{
    static const QStringList kSeparating = { QStringLiteral("br"), QStringLiteral("p"),
        QStringLiteral("div"), QStringLiteral("li"), QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("table"),
        QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
        QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("hr"),
        QStringLiteral("blockquote"), QStringLiteral("pre"), QStringLiteral("section"),
        QStringLiteral("article"), QStringLiteral("img") };
    return kSeparating.contains(name);
}

QString plainText(const QString &html)
{
    const QStringView text(html);
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c == u'<' && text.sliced(at).startsWith(u"<!--")) {
            const qsizetype end = text.indexOf(u"-->", at + 4);
            at = end < 0 ? text.size() : end + 3;
            continue;
        }
        const bool opensTag = c == u'<' && at + 1 < text.size()
            && (text.at(at + 1).isLetter() || text.at(at + 1) == u'/' || text.at(at + 1) == u'!'
                || text.at(at + 1) == u'?');
        if (opensTag) {
            const QString name = tagName(text, at);
            qsizetype end = text.indexOf(u'>', at + 1);
            end = end < 0 ? text.size() : end + 1;
            // What a script or style holds is never text; its end tag is
            // searched for once, so the reading stays linear.
            if ((name == QLatin1String("script") || name == QLatin1String("style"))
                && text.at(at + 1) != u'/') {
                const QString close = QStringLiteral("</") + name;
                const qsizetype closing = text.indexOf(close, end, Qt::CaseInsensitive);
                end = closing < 0 ? text.size() : closing;
            }
            if (separatesWords(name))
                appendCollapsed(out, u' ');
            at = end;
            continue;
        }
        if (c == u'&') {
            const qsizetype after = XmlTextDecoding::appendReference(text, at, out);
            if (after >= 0) {
                at = after;
                continue;
            }
        }
        appendCollapsed(out, c);
        ++at;
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QString collapseSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        appendCollapsed(out, c);
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

} // namespace HtmlText
