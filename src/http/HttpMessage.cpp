// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/HttpMessage.h"

#include "text/TextTrim.h"

#include <QStringList>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSeparator = QStringLiteral("\r\n\r\n");

QString withColon(QString parameter)
{
    if (!parameter.endsWith(QLatin1Char(':')))
        parameter += QLatin1Char(':');
    return parameter;
}

// As trimSpace: spaces, CR and LF off both ends.
QStringView trimmedSpace(QStringView text)
{
    const auto trimmed = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    while (!text.isEmpty() && trimmed(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && trimmed(text.back()))
        text.chop(1);
    return text;
}

// A reply's first line ends at the first CR or LF, whichever comes first.
QStringView firstLine(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            return text.first(i);
    }
    return text;
}

} // namespace

qint16 HttpMessage::statusCode() const
{
    // The second field between single spaces: "HTTP/1.0  200" has none.
    const QStringView line = firstLine(buffer);
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space < 0)
        return 0;
    QStringView field = line.mid(space + 1);
    const qsizetype next = field.indexOf(QLatin1Char(' '));
    if (next >= 0)
        field.truncate(next);
    bool ok = false;
    const qint16 code = field.toShort(&ok);
    return ok ? code : 0;
}

QString HttpMessage::reasonPhrase() const
{
    if (statusCode() == 0)
        return {};
    const QStringView line = firstLine(buffer);
    const qsizetype next = line.indexOf(QLatin1Char(' '), line.indexOf(QLatin1Char(' ')) + 1);
    return next < 0 ? QString() : line.mid(next + 1).trimmed().toString();
}

QString HttpMessage::headerBlock() const
{
    const qsizetype at = buffer.indexOf(kSeparator);
    return at < 0 ? buffer : buffer.left(at);
}

qsizetype HttpMessage::bodyStart(qsizetype from) const
{
    // Some servers end their header lines in a bare LF; their body starts
    // after the first empty line all the same. One pass from line end to line
    // end: whichever empty line, CRLF CRLF or LF LF, is complete first wins.
    from = qBound<qsizetype>(0, from, buffer.size());
    const QStringView text(buffer);
    const auto at = [&text](qsizetype i) { return text[i].unicode(); };
    for (qsizetype end = text.indexOf(QLatin1Char('\n'), from); end >= 0;
         end = text.indexOf(QLatin1Char('\n'), end + 1)) {
        if (end - 1 >= from && at(end - 1) == '\n')
            return end + 1;
        if (end - 3 >= from && at(end - 1) == '\r' && at(end - 2) == '\n' && at(end - 3) == '\r')
            return end + 1;
    }
    return -1;
}

QString HttpMessage::body() const
{
    const qsizetype start = bodyStart();
    return start < 0 ? QString() : buffer.mid(start);
}

QString HttpMessage::headerValue(const QString &name) const
{
    QString value;
    forEachHeaderValue(name, [&value](QStringView found) {
        value = found.toString();
        return false;
    });
    return value;
}

QStringList HttpMessage::headerValues(const QString &name) const
{
    QStringList values;
    forEachHeaderValue(name, [&values](QStringView found) {
        values.append(found.toString());
        return true;
    });
    return values;
}

template <typename Visit>
void HttpMessage::forEachHeaderValue(const QString &name, Visit visit) const
{
    // The name without its colon, which is looked for after it: no string is
    // made for a lookup.
    const QStringView bare
        = name.endsWith(QLatin1Char(':')) ? QStringView(name).chopped(1) : QStringView(name);
    const qsizetype separator = buffer.indexOf(kSeparator);
    const QStringView header = QStringView(buffer).left(separator < 0 ? buffer.size() : separator);
    // One line at a time, so a reply with a huge header is read once.
    for (qsizetype start = 0; start <= header.size();) {
        qsizetype end = header.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = header.size();
        const QStringView line = trimmedSpace(header.mid(start, end - start));
        if (line.size() > bare.size() && line[bare.size()] == QLatin1Char(':')
            && line.startsWith(bare, Qt::CaseInsensitive)) {
            const QStringView value = trimmedSpace(line.mid(bare.size() + 1));
            if (!value.isEmpty() && !visit(value))
                return;
        }
        start = end + 1;
    }
}

void HttpMessage::setHeader(const QString &name, const QString &value)
{
    // The header block ends at CRLF CRLF here: a request is built with them,
    // and a form value holding LF LF stays in the body.
    const qsizetype separator = buffer.indexOf(kSeparator);
    const QString content = separator < 0 ? QString() : buffer.mid(separator + kSeparator.size());
    const QString prefix = withColon(name);
    QStringList lines = headerBlock().split(QLatin1Char('\n'));
    qsizetype target = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lines[i] = trimSpace(lines[i]);
        if (lines[i].startsWith(prefix, Qt::CaseInsensitive))
            target = i;
    }
    if (target < 0) {
        lines.append(QString());
        target = lines.size() - 1;
    }
    lines[target] = value.isEmpty() ? QString() : prefix + QLatin1Char(' ') + value;

    QString header;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            header += line + kCrLf;
    }
    if (header.isEmpty())
        header = kCrLf;
    buffer = header + kCrLf + content;
}

void HttpMessage::buildRequest(const QString &address, const QString &post)
{
    buildRequest(HttpAddress::parse(address), post);
}

void HttpMessage::buildRequest(const HttpAddress &parts, const QString &post)
{
    const QString &path = parts.path;
    // An IPv6 literal keeps its brackets in the Host line, as in the address.
    QString host = parts.host.contains(QLatin1Char(':'))
        ? QLatin1Char('[') + parts.host + QLatin1Char(']')
        : parts.host;
    // A server with several sites on other ports than the usual one tells
    // them apart by the port as well.
    const int defaultPort
        = parts.secure ? HttpAddress::DefaultSecurePort : HttpAddress::DefaultPort;
    if (!host.isEmpty() && parts.port > 0 && parts.port != defaultPort)
        host += QLatin1Char(':') + QString::number(parts.port);
    const QString agent = userAgent();

    // One string grown once, with room for the lines a client adds: a run
    // builds a request for every directory.
    buffer.clear();
    buffer.reserve(path.size() + host.size() + agent.size() + post.size() + 128);
    buffer += post.isEmpty() ? QLatin1String("GET ") : QLatin1String("POST ");
    buffer += path;
    buffer += QLatin1String(" HTTP/1.0\r\nHost: ");
    buffer += host;
    buffer += QLatin1String("\r\nUser-Agent: ");
    buffer += agent;
    buffer += kCrLf;
    if (!post.isEmpty()) {
        buffer += QLatin1String("Content-Length: ");
        buffer += QString::number(post.size());
        buffer += kCrLf;
    }
    buffer += kCrLf;
    buffer += post;
}

QString HttpMessage::userAgent()
{
    // The build passes the project's version in, the same number
    // "--version" prints.
    return QStringLiteral("Quillmere/" QUILLMERE_VERSION);
}
