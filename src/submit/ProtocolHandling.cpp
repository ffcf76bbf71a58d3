#include "submit/ProtocolHandling.h"

namespace {

ReplyVerdict failedWith(const AutomaticVerdict &verdict)
{
    return { !verdict.writeRow, verdict.text, false };
}

ReplyVerdict judgePing(const DirectoryScript &script, int status, const QString &body)
{
    return failedWith(judgeAutomaticReply(status, body, stripStars(script.name)));
}

ReplyVerdict judgeWebSub(const DirectoryScript &script, int status, const QString &)
{
    return failedWith(judgeHubReply(status, stripStars(script.name)));
}

ReplyVerdict judgeGet(const DirectoryScript &script, int status, const QString &body)
{
    return failedWith(judgeGetReply(status, body, script.failTexts, stripStars(script.name)));
}

ReplyVerdict judgeForm(const DirectoryScript &script, int status, const QString &body)
{
    const ManualOutcome outcome
        = judgeManualReply(status, body, script.failTexts.value(0), script.successText);
    if (outcome == ManualOutcome::Accepted)
        return {};
    // Without a reply there is no page to look at.
    return { false, manualOutcomeText(outcome, script.name), outcome != ManualOutcome::NoReply };
}

} // namespace

ProtocolHandling protocolHandling(Protocol protocol)
{
    switch (protocol) {
    case Protocol::Ping:
        return { pingRequest, judgePing };
    case Protocol::WebSub:
        return { webSubRequest, judgeWebSub };
    case Protocol::Get:
        return { getRequest, judgeGet };
    case Protocol::Form:
        return { formRequest, judgeForm };
    case Protocol::Unknown:
        break;
    }
    return {};
}
