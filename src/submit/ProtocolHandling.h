#pragma once

#include "catalogue/DirectoryScript.h"
#include "submit/DirectoryRequest.h"
#include "submit/ReplyJudge.h"
#include "submit/Submission.h"

// What the run does for one protocol: the sender that builds the request and
// the judge that reads the reply. A protocol this program cannot send has
// neither.
struct ProtocolHandling
{
    using Sender = DirectoryRequest (*)(
        const DirectoryScript &script, const QString &location, const Submission &submission);
    using Judge = ReplyVerdict (*)(const DirectoryScript &script, int status, const QString &body);

    Sender send = nullptr;
    Judge judge = nullptr;
};

ProtocolHandling protocolHandling(Protocol protocol);
