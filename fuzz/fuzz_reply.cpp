// A server's reply, however malformed: every reader the program applies to it.
#include "catalogue/TagReader.h"
#include "catalogue/UpdateFile.h"
#include "http/ContentLength.h"
#include "http/DownloadProgress.h"
#include "http/HttpMessage.h"
#include "submit/ReplyCache.h"
#include "submit/ReplyJudge.h"
#include "text/SingleByteCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text
        = SingleByteCodec::decode(reinterpret_cast<const char *>(data), qsizetype(size));
    HttpMessage reply;
    reply.buffer = text;
    const int status = reply.statusCode();
    reply.headerBlock();
    parseContentLength(reply.headerValue(QStringLiteral("Content-Length")));
    reply.headerValue(QStringLiteral("location"));
    DownloadProgress progress;
    progress.addPacket(text);
    progress.addPacket(text);
    reply.setHeader(QStringLiteral("connection:"), QStringLiteral("close"));
    const QString body = reply.body();

    TagReader xml;
    xml.buffer = text;
    const QString flag = xml.value(QStringLiteral("boolean"));
    const QString message = xml.value(QStringLiteral("string"));
    judgeAutomaticReply(status, !text.isEmpty(), flag, message,
        text.contains(QStringLiteral("<fault>")), QStringLiteral("n"));
    judgeManualReply(status, text, QStringLiteral("*no*"), QStringLiteral("ok"));

    parseUpdateBlocks(text);
    rewriteLinks(body, QStringLiteral("example.org"));
    return 0;
}
