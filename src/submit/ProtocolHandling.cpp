// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ProtocolHandling.h"

#include "submit/IndexNowKey.h"
#include "submit/IndexNowKeyFileCheck.h"

namespace {

TranslatableText row(const char *source, const QList<TranslatableText> &arguments)
{
    return TranslatableText("SubmissionLog", source, arguments);
}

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
            status <= 0 ? TranslatableText()
                        : row(QT_TRANSLATE_NOOP("SubmissionLog",
                                  "Submitting feed to %1: sent weblogUpdates.extendedPing"),
                            { name }) };
    return { NextExchange::Action::Send, pingRequest(script, location, submission),
        row(QT_TRANSLATE_NOOP("SubmissionLog",
                "Submitting feed to %1: extendedPing not taken, sending weblogUpdates.ping .."),
            { name }) };
}

DirectoryRequest sendIndexNowKeyCheck(
    const DirectoryScript &, const QString &, const Submission &submission)
{
    return indexNowKeyFileRequest(submission);
}

ProtocolHandling::Refusal refuseIndexNow(const Submission &submission)
{
    const TranslatableText problem = IndexNowKey::problemText(submission.indexNowKey);
    if (problem.isEmpty())
        return {};
    // The starter catalogue ticks the IndexNow endpoint: a first run without
    // a key says where one is made.
    if (submission.indexNowKey.isEmpty())
        return { QStringLiteral("no-key"),
            row(QT_TRANSLATE_NOOP("SubmissionLog",
                    "%1 (\"Set up IndexNow\" or quillmere-submit indexnow-key makes one)"),
                { problem }) };
    return { QStringLiteral("no-key"), problem };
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
            row(QT_TRANSLATE_NOOP(
                    "SubmissionLog", "Submitting feed to %1: Unable to fetch the key file %2"),
                { name, keyFile }) };
    case Verdict::Missing:
        return { NextExchange::Action::Fail, {},
            row(QT_TRANSLATE_NOOP(
                    "SubmissionLog", "Submitting feed to %1: Key file not found at %2"),
                { name, keyFile }) };
    case Verdict::WrongContent:
        return { NextExchange::Action::Fail, {},
            row(QT_TRANSLATE_NOOP(
                    "SubmissionLog", "Submitting feed to %1: Key file at %2 does not hold the key"),
                { name, keyFile }) };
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
