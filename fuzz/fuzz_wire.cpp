// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Values and addresses on their way to the wire: a script's address or a
// redirect's Location split into host, port and path and built into a
// request, a form value percent-encoded (single-byte and UTF-8) and a ping
// body written. No address adds a line to a request, no credential reaches
// it, and what is encoded decodes back.
// Input: the address and value, taken both as single-byte text and as UTF-8.
#include "FuzzInput.h"
#include "http/HttpMessage.h"
#include "http/UrlEncoding.h"
#include "submit/PingBody.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

bool onlyUnreservedOrPercent(const QString &encoded)
{
    for (const QChar c : encoded) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
                || u == '%'))
            return false;
    }
    return true;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = FuzzInput(data, size).rest();
    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const HttpAddress parts = HttpAddress::parse(address);
    const bool lineBreak = address.contains(QLatin1Char('\r'))
        || address.contains(QLatin1Char('\n')) || address.contains(QChar(0));
    // CR, LF or NUL make an address unusable; so does a host with no ASCII
    // form, which the others never make.
    FUZZ_CHECK(!lineBreak || !parts.valid);
    FUZZ_CHECK(parts.valid || lineBreak || !parts.problem.isEmpty());
    FUZZ_CHECK(parts.path.startsWith(QLatin1Char('/')));
    // A ":" is left only in an IPv6 literal, which the Host line brackets.
    FUZZ_CHECK(!parts.host.contains(QLatin1Char('/')) && !parts.host.contains(QLatin1Char('@')));
    FUZZ_CHECK(parts.port == -1 || (parts.port >= 1 && parts.port <= 65535));

    // Exactly a request line, a Host line and a User-Agent line, whatever the
    // address holds.
    HttpMessage request;
    request.buildRequest(address, QStringLiteral("x=1"));
    const QStringList lines = request.headerBlock().split(QStringLiteral("\r\n"));
    FUZZ_CHECK(lines.size() == 4);
    FUZZ_CHECK(lines.at(0) == QStringLiteral("POST ") + parts.path + QStringLiteral(" HTTP/1.0"));
    QString hostLine = parts.host.contains(QLatin1Char(':'))
        ? QLatin1Char('[') + parts.host + QLatin1Char(']')
        : parts.host;
    const int defaultPort
        = parts.secure ? HttpAddress::DefaultSecurePort : HttpAddress::DefaultPort;
    if (!hostLine.isEmpty() && parts.port > 0 && parts.port != defaultPort)
        hostLine += QLatin1Char(':') + QString::number(parts.port);
    FUZZ_CHECK(lines.at(1) == QStringLiteral("Host: ") + hostLine);
    FUZZ_CHECK(lines.at(2) == QStringLiteral("User-Agent: ") + HttpMessage::userAgent());
    FUZZ_CHECK(request.body() == QStringLiteral("x=1"));

    // Every character of single-byte text is in the table: it comes back.
    const QString encoded = urlEncode(address);
    FUZZ_CHECK(onlyUnreservedOrPercent(encoded));
    FUZZ_CHECK(
        SingleByteCodec::decode(QByteArray::fromPercentEncoding(encoded.toLatin1())) == address);
    FUZZ_CHECK(onlyUnreservedOrPercent(urlEncode(utf8)));

    // UTF-8 form values: any text, any script, comes back character for
    // character (the decoder gave no lone surrogate to stand in for).
    const QString encodedUtf8 = urlEncodeUtf8(utf8);
    FUZZ_CHECK(onlyUnreservedOrPercent(encodedUtf8));
    FUZZ_CHECK(QString::fromUtf8(QByteArray::fromPercentEncoding(encodedUtf8.toLatin1())) == utf8);

    FUZZ_CHECK(isAscii(pingBody(utf8, address)));
    return 0;
}
