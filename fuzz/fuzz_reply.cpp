// A server's reply, however malformed: every reader the program applies to it.
#include "net/Codec.h"
#include "net/clsHtml.h"
#include "net/modSaveResult.h"
#include "scripts/UpdateBlocks.h"
#include "scripts/clsXml.h"
#include "submit/ReplyJudge.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Codec::decode(reinterpret_cast<const char *>(data), qsizetype(size));
    clsHtml reply;
    reply.buffer = text;
    const int status = reply.ResponseCode();
    reply.Title();
    reply.GetParameter(QStringLiteral("Content-Length"));
    reply.GetParameter(QStringLiteral("location"));
    reply.ConnectionPort();
    reply.PostData(QStringLiteral("a"));
    reply.GetData(QStringLiteral("a"));
    reply.SetParameter(QStringLiteral("connection:"), QStringLiteral("close"));
    const QString body = reply.ExtractBody();

    clsXml xml;
    xml.buffer = text;
    const QString flag = xml.GetParameter(QStringLiteral("boolean"));
    const QString message = xml.GetParameter(QStringLiteral("string"));
    JudgeAutomaticReply(status, !text.isEmpty(), flag, message, text.contains(QStringLiteral("<fault>")),
                        QStringLiteral("n"));
    JudgeManualReply(status, text, QStringLiteral("*no*"), QStringLiteral("ok"));

    ParseUpdateBlocks(text);
    RewriteLinks(body, QStringLiteral("example.org"));
    return 0;
}
