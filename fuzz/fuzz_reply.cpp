// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An HTTP reply as a server sends it, however malformed, cut into packets the
// way the socket may deliver it: the client's decoding and the message and
// progress readers every engine applies to a reply.
// Input: one byte choosing where the packets split, then the reply.
#include "FuzzInput.h"
#include "http/ContentLength.h"
#include "http/DownloadProgress.h"
#include "http/HttpMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks where the rest, the reply, is cut into two packets.
    if (size == 0)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data) + 1;
    const size_t replySize = size - 1;
    const size_t cut = (size_t(data[0]) * replySize) / 255;
    const QString first = SingleByteCodec::decode(bytes, qsizetype(cut));
    const QString second = SingleByteCodec::decode(bytes + cut, qsizetype(replySize - cut));

    HttpMessage reply;
    reply.buffer = first + second;
    FUZZ_CHECK(reply.buffer.size() == qsizetype(replySize)); // one character per byte

    DownloadProgress progress;
    progress.addPacket(first);
    progress.addPacket(second);
    FUZZ_CHECK(progress.received() >= 0 && progress.received() <= progress.total());

    const int status = reply.statusCode();
    FUZZ_CHECK(status >= -32768 && status <= 32767);
    const QString header = reply.headerBlock();
    const QString body = reply.body();
    FUZZ_CHECK(reply.buffer.startsWith(header));
    FUZZ_CHECK(reply.buffer.endsWith(body));
    FUZZ_CHECK(body.size() <= reply.buffer.size());

    const QString length = reply.headerValue(QStringLiteral("Content-Length"));
    const int parsedLength = parseContentLength(length);
    FUZZ_CHECK(parsedLength >= -1);
    FUZZ_CHECK(parseContentLength(reply.buffer) >= -1);
    for (const QString &name : { QStringLiteral("location"), QStringLiteral("content-type:"),
             QStringLiteral("Host"), QStringLiteral("") }) {
        const QString value = reply.headerValue(name);
        FUZZ_CHECK(value.isEmpty() || header.contains(value));
    }

    // A redirect request is built from a reply's Location; setHeader must keep
    // the body and end every header line in CR LF.
    // (Its header block ends at CR LF CR LF, a bare LF LF staying inside it.)
    const qsizetype separator = reply.buffer.indexOf(QStringLiteral("\r\n\r\n"));
    const QString content = separator < 0 ? QString() : reply.buffer.mid(separator + 4);
    HttpMessage copy = reply;
    copy.setHeader(QStringLiteral("connection:"), QStringLiteral("close"));
    FUZZ_CHECK(copy.buffer.endsWith(QStringLiteral("\r\n\r\n") + content));
    return 0;
}
