// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// An address cut into its pieces as RFC 3986 reads it, each as written.
struct AddressPieces
{
    bool hasAuthority = false;
    QStringView beforeAuthority; // "scheme://"
    QStringView userInformation; // with its "@"
    QStringView host; // an IPv6 literal without its brackets
    bool bracketedHost = false;
    QStringView port; // without its ":"; null when absent
    QStringView target; // path and query
    QStringView fragment; // with its "#"; null when absent
};

AddressPieces piecesOf(const QString &address)
{
    AddressPieces pieces;
    const qsizetype start = authorityStart(address);
    if (start < 0)
        return pieces;
    pieces.hasAuthority = true;
    pieces.beforeAuthority = QStringView(address).first(start);
    const QStringView rest = QStringView(address).sliced(start);
    qsizetype authorityEnd = rest.size();
    for (const QChar end : { u'/', u'?', u'#' }) {
        const qsizetype at = rest.indexOf(end);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    QStringView authority = rest.first(authorityEnd);
    pieces.target = rest.sliced(authorityEnd);
    const qsizetype fragment = pieces.target.indexOf(u'#');
    if (fragment >= 0) {
        pieces.fragment = pieces.target.sliced(fragment);
        pieces.target = pieces.target.first(fragment);
    }
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0) {
        pieces.userInformation = authority.first(at + 1);
        authority = authority.sliced(at + 1);
    }
    pieces.host = authority;
    if (authority.startsWith(u'[')) {
        pieces.bracketedHost = true;
        const qsizetype close = authority.indexOf(u']');
        pieces.host = close < 0 ? authority.sliced(1) : authority.sliced(1, close - 1);
        if (close >= 0 && close + 1 < authority.size() && authority.at(close + 1) == u':')
            pieces.port = authority.sliced(close + 2);
    } else {
        const qsizetype colon = authority.indexOf(u':');
        if (colon >= 0) {
            pieces.host = authority.first(colon);
            pieces.port = authority.sliced(colon + 1);
        }
    }
    return pieces;
}

// A host name in another script as its ASCII form (IDNA); a plain one
// exactly as written. Empty, with problem set, when it has none.
QString asciiHost(QStringView host, QString *problem)
{
    if (std::all_of(host.cbegin(), host.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return host.toString();
    const QByteArray ace = QUrl::toAce(host.toString());
    if (ace.isEmpty())
        *problem = QStringLiteral("the host name \"%1\" cannot be written in ASCII").arg(host);
    return QString::fromLatin1(ace);
}

QString lineBreakProblem(const QString &address)
{
    for (const QChar c : address) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            return QStringLiteral("the address holds a line break or a NUL character");
    }
    return {};
}

} // namespace

HttpAddress HttpAddress::parse(const QString &address)
{
    HttpAddress parts;
    parts.problem = lineBreakProblem(address);
    if (!parts.problem.isEmpty()) {
        parts.valid = false;
        return parts;
    }
    if (address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive)) {
        parts.secure = true;
        parts.port = DefaultSecurePort;
    }
    const AddressPieces pieces = piecesOf(address);
    if (!pieces.hasAuthority)
        return parts;
    // Credentials and the fragment stay on this side: neither is anything a
    // server is to see.
    if (pieces.target.isEmpty() || pieces.target.startsWith(u'?'))
        parts.path = QLatin1Char('/') + encodedTarget(pieces.target);
    else
        parts.path = encodedTarget(pieces.target);
    parts.host = asciiHost(pieces.host, &parts.problem);
    if (!parts.problem.isEmpty()) {
        parts.valid = false;
        return parts;
    }
    if (!pieces.port.isNull()) {
        bool ok = false;
        const qlonglong number = pieces.port.toLongLong(&ok);
        if (ok && number != 0)
            parts.port = (number < 0 || number > 65535) ? -1 : static_cast<int>(number);
    }
    return parts;
}

QString HttpAddress::asciiForm(const QString &address, QString *problem)
{
    QString why = lineBreakProblem(address);
    const AddressPieces pieces = piecesOf(address);
    QString form = address;
    if (why.isEmpty() && pieces.hasAuthority) {
        const QString host = asciiHost(pieces.host, &why);
        form = pieces.beforeAuthority.toString() + encodedTarget(pieces.userInformation)
            + (pieces.bracketedHost ? QLatin1Char('[') + host + QLatin1Char(']') : host)
            + (pieces.port.isNull() ? QString() : QLatin1Char(':') + pieces.port.toString())
            + encodedTarget(pieces.target) + encodedTarget(pieces.fragment);
    }
    if (problem)
        *problem = why;
    return why.isEmpty() ? form : address;
}
