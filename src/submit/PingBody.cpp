// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/PingBody.h"

#include "text/CharacterReference.h"

namespace {

// The body declares no encoding, so a parser reads it as UTF-8: everything
// past ASCII goes as a character reference and the body stays plain ASCII.
// Characters XML 1.0 does not allow (most C0 controls, U+FFFE, U+FFFF, a
// lone surrogate) would make a server answer a fault, so they are left out;
// CR and LF go as references, which a parser keeps as sent.
void appendEscaped(QString &text, const QString &value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        const bool pairStart
            = c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate();
        if ((u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0xFFFE || u == 0xFFFF
            || (c.isSurrogate() && !pairStart)) {
            continue;
        } else if (u == '\r') {
            text += QLatin1String("&#13;");
        } else if (u == '\n') {
            text += QLatin1String("&#10;");
        } else if (u == '&') {
            text += QLatin1String("&amp;");
        } else if (u == '<') {
            text += QLatin1String("&lt;");
        } else if (u == '>') {
            text += QLatin1String("&gt;");
        } else if (u < 0x80) {
            text += c;
        } else {
            text += characterReference(value, i);
        }
    }
}

QString escaped(const QString &value)
{
    QString text;
    text.reserve(value.size());
    appendEscaped(text, value);
    return text;
}

} // namespace

QString pingBody(const QString &name, const QString &url)
{
    // A run pings directory after directory with the same feed: the last body
    // is kept and handed out again (shared, not copied).
    thread_local struct
    {
        QString name;
        QString url;
        QString body;
    } last;
    if (!last.body.isEmpty() && name == last.name && url == last.url)
        return last.body;
    // One string grown once.
    QString body;
    body.reserve(240 + name.size() + url.size());
    body += QLatin1String("<?xml version=\"1.0\"?>\r\n"
                          "<methodCall>\r\n"
                          "   <methodName>weblogUpdates.ping</methodName>\r\n"
                          "      <params>\r\n"
                          "         <param>\r\n"
                          "            <value>");
    appendEscaped(body, name);
    body += QLatin1String("</value>\r\n"
                          "         </param>\r\n"
                          "      <param>\r\n"
                          "         <value>");
    appendEscaped(body, url);
    body += QLatin1String("</value>\r\n"
                          "      </param>\r\n"
                          "   </params>\r\n"
                          "</methodCall>\r\n");
    last = { name, url, body };
    return body;
}

QString extendedPingBody(
    const QString &name, const QString &site, const QString &changedPage, const QString &feed)
{
    const QString crlf = QStringLiteral("\r\n");
    QString body = QStringLiteral("<?xml version=\"1.0\"?>") + crlf + QStringLiteral("<methodCall>")
        + crlf + QStringLiteral("<methodName>weblogUpdates.extendedPing</methodName>") + crlf
        + QStringLiteral("<params>") + crlf;
    for (const QString &value : { name, site, changedPage, feed }) {
        body += QStringLiteral("<param><value><string>") + escaped(value)
            + QStringLiteral("</string></value></param>") + crlf;
    }
    return body + QStringLiteral("</params>") + crlf + QStringLiteral("</methodCall>") + crlf;
}
