#include "submit/PingBody.h"

namespace {

QString escaped(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

} // namespace

QString pingBody(const QString &name, const QString &url)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("<?xml version=\"1.0\"?>") + crlf + QStringLiteral("<methodCall>") + crlf
        + QStringLiteral("   <methodName>weblogUpdates.ping</methodName>") + crlf
        + QStringLiteral("      <params>") + crlf + QStringLiteral("         <param>") + crlf
        + QStringLiteral("            <value>") + escaped(name) + QStringLiteral("</value>") + crlf
        + QStringLiteral("         </param>") + crlf + QStringLiteral("      <param>") + crlf
        + QStringLiteral("         <value>") + escaped(url) + QStringLiteral("</value>") + crlf
        + QStringLiteral("      </param>") + crlf + QStringLiteral("   </params>") + crlf
        + QStringLiteral("</methodCall>") + crlf;
}
