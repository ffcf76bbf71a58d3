// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ProtocolHandling.h"

#include "submit/IndexNowKey.h"
#include "submit/IndexNowKeyFileCheck.h"

namespace {

const QString kSubmitting = QStringLiteral("Submitting feed to ");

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

// A directory that does not know extendedPing answers a fault or a page of
// its own; it is sent the plain ping, once.
NextExchange followExtendedPing(const DirectoryScript &script, const QString &location,
    const Submission &submission, int exchange, int status, const QString &body)
{
    const QString name = stripStars(script.name);
    if (exchange > 0)
        return {};
    if (status <= 0 || isMethodAnswer(body))
        return { NextExchange::Action::Judge, {},
            status <= 0
                ? QString()
                : kSubmitting + name + QStringLiteral(": sent weblogUpdates.extendedPing") };
    return { NextExchange::Action::Send, pingRequest(script, location, submission),
        kSubmitting + name
            + QStringLiteral(": extendedPing not taken, sending weblogUpdates.ping ..") };
}

DirectoryRequest sendIndexNowKeyCheck(
    const DirectoryScript &, const QString &, const Submission &submission)
{
    return indexNowKeyFileRequest(submission);
}

QString refuseIndexNow(const Submission &submission)
{
    // The starter catalogue ticks the IndexNow endpoint: a first run without
    // a key says where one is made.
    if (submission.indexNowKey.isEmpty())
        return IndexNowKey::problem(submission.indexNowKey)
            + QStringLiteral(" (\"Set up IndexNow\" or quillmere-submit indexnow-key makes one)");
    return IndexNowKey::problem(submission.indexNowKey);
}

// The engine is told only once the site serves the key: an engine that
// cannot find it would take the pages from nobody.
NextExchange followIndexNow(const DirectoryScript &script, const QString &location,
    const Submission &submission, int exchange, int status, const QString &body)
{
    if (exchange > 0)
        return {};
    const QString name = stripStars(script.name);
    const QString keyFile = indexNowKeyFileRequest(submission).address;
    using Verdict = IndexNowKeyFileCheck::Verdict;
    switch (IndexNowKeyFileCheck::judge(status, body, submission.indexNowKey)) {
    case Verdict::Unreachable:
        return { NextExchange::Action::Fail, {},
            kSubmitting + name + QStringLiteral(": Unable to fetch the key file ") + keyFile };
    case Verdict::Missing:
        return { NextExchange::Action::Fail, {},
            kSubmitting + name + QStringLiteral(": Key file not found at ") + keyFile };
    case Verdict::WrongContent:
        return { NextExchange::Action::Fail, {},
            kSubmitting + name + QStringLiteral(": Key file at ") + keyFile
                + QStringLiteral(" does not hold the key") };
    case Verdict::Right:
        break;
    }
    return { NextExchange::Action::Send, indexNowRequest(script, location, submission), {} };
}

ReplyVerdict judgeIndexNow(const DirectoryScript &script, int status, const QString &)
{
    return failedWith(judgeIndexNowReply(status, stripStars(script.name)));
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
    case Protocol::ExtendedPing:
        return { extendedPingRequest, judgePing, nullptr, followExtendedPing };
    case Protocol::IndexNow:
        return { sendIndexNowKeyCheck, judgeIndexNow, refuseIndexNow, followIndexNow };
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
