#include "http/HttpAddress.h"

#include <QByteArray>
#include <QStringView>
#include <QUrl>

#include <algorithm>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Characters that would break the request line or that no server takes
// raw: controls, space, quotes and angle brackets, and every non-ASCII one.
// Other ASCII goes as written ("{name}" left in an address by a script,
// a "%" that starts no escape), as it always went: servers take it.
bool encodedInTarget(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 0x20 || u >= 0x7F || u == u'"' || u == u'<' || u == u'>';
}

// target with those characters percent-encoded, non-ASCII ones as their
// UTF-8 bytes (RFC 3987's mapping of an IRI to a URI).
QString encodedTarget(QStringView target)
{
    QString out;
    out.reserve(target.size());
    for (qsizetype i = 0; i < target.size(); ++i) {
        const QChar c = target.at(i);
        if (!encodedInTarget(c)) {
            out += c;
            continue;
        }
        // A surrogate pair is one character: both halves go to UTF-8 together.
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < target.size() && target.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray bytes = target.sliced(i, length).toUtf8();
        for (const char byte : bytes)
            out += QLatin1Char('%')
                + QString::number(static_cast<unsigned char>(byte), 16)
                      .toUpper()
                      .rightJustified(2, QLatin1Char('0'));
        i += length - 1;
    }
    return out;
}

// Where the authority starts: after "scheme://" or a leading "//"; -1 when
// the address has none.
qsizetype authorityStart(const QString &address)
{
    qsizetype i = 0;
    while (i < address.size()
        && (isAsciiLetter(address.at(i))
            || (i > 0
                && (address.at(i).isDigit() || address.at(i) == u'+' || address.at(i) == u'-'
                    || address.at(i) == u'.'))))
        ++i;
    if (i > 0 && i < address.size() && address.at(i) == u':'
        && QStringView(address).sliced(i + 1).startsWith(u"//"))
        return i + 3;
    if (address.startsWith(QLatin1String("//")))
        return 2;
    // Not an address as RFC 3986 writes one; read as before, from the first "//".
    const qsizetype slashes = address.indexOf(QLatin1String("//"));
    return slashes < 0 ? -1 : slashes + 2;
}

} // namespace

HttpAddress HttpAddress::parse(const QString &address)
{
    HttpAddress parts;
    for (const QChar c : address) {
        if (c == u'\r' || c == u'\n' || c == QChar(0)) {
            parts.valid = false;
            parts.problem = QStringLiteral("the address holds a line break or a NUL character");
            return parts;
        }
    }
    if (address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive)) {
        parts.secure = true;
        parts.port = DefaultSecurePort;
    }
    const qsizetype start = authorityStart(address);
    if (start < 0)
        return parts;
    const QStringView rest = QStringView(address).sliced(start);
    qsizetype authorityEnd = rest.size();
    for (const QChar end : { u'/', u'?', u'#' }) {
        const qsizetype at = rest.indexOf(end);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    QStringView authority = rest.first(authorityEnd);
    QStringView target = rest.sliced(authorityEnd);
    const qsizetype fragment = target.indexOf(u'#');
    if (fragment >= 0)
        target = target.first(fragment);
    if (target.isEmpty() || target.startsWith(u'?'))
        parts.path = QLatin1Char('/') + encodedTarget(target);
    else
        parts.path = encodedTarget(target);

    // Credentials stay on this side: they are neither a host to connect to
    // nor anything a directory is to see.
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority = authority.sliced(at + 1);

    QStringView host = authority;
    QStringView port;
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        host = close < 0 ? authority.sliced(1) : authority.sliced(1, close - 1);
        if (close >= 0 && close + 1 < authority.size() && authority.at(close + 1) == u':')
            port = authority.sliced(close + 2);
    } else {
        const qsizetype colon = authority.indexOf(u':');
        if (colon >= 0) {
            host = authority.first(colon);
            port = authority.sliced(colon + 1);
        }
    }
    parts.host = host.toString();
    // A host name in another script goes out as its ASCII form; a plain one
    // stays exactly as written.
    const bool ascii = std::all_of(
        parts.host.cbegin(), parts.host.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        const QByteArray ace = QUrl::toAce(parts.host);
        if (ace.isEmpty()) {
            parts.valid = false;
            parts.problem
                = QStringLiteral("the host name \"%1\" cannot be written in ASCII").arg(parts.host);
            parts.host.clear();
            return parts;
        }
        parts.host = QString::fromLatin1(ace);
    }
    if (!port.isNull()) {
        bool ok = false;
        const qlonglong number = port.toLongLong(&ok);
        if (ok && number != 0)
            parts.port = (number < 0 || number > 65535) ? -1 : static_cast<int>(number);
    }
    return parts;
}
