// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ReplyJudge.h"

#include "submit/MethodResponse.h"
#include "text/WildcardMatch.h"

namespace {

const QString kSubmitting = QStringLiteral("Submitting feed to");

QString row(const QString &name, const char *outcome)
{
    return kSubmitting + QLatin1Char(' ') + name + QLatin1String(outcome);
}

bool contains(const QString &text, const QString &part)
{
    return wildcardMatch(text, QLatin1Char('*') + part + QLatin1Char('*'));
}

bool hasFailureWord(const QString &reply)
{
    return contains(reply, QStringLiteral("fail")) || contains(reply, QStringLiteral("error"))
        || contains(reply, QStringLiteral("invalid"));
}

QString orNoResponse(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("No response given") : text;
}

} // namespace

QString stripStars(const QString &text)
{
    QString stripped = text;
    stripped.remove(QLatin1Char('*'));
    return stripped;
}

AutomaticVerdict judgeAutomaticReply(int status, const QString &body, const QString &name)
{
    if (status >= 400 && status <= 499)
        return { true, row(name, ": Invalid Directory") };
    if (status < 200 || status > 299)
        return { true, row(name, ": Unable to submit") };
    const MethodResponse answer = MethodResponse::read(body);
    if (!answer.isMethodResponse)
        return { true, row(name, ": Invalid Directory") };
    if (answer.isFault)
        return { true, orNoResponse(answer.faultText) };
    if (answer.errorFlag)
        return { true, orNoResponse(answer.message) };
    return {};
}

bool isMethodAnswer(const QString &body)
{
    const MethodResponse answer = MethodResponse::read(body);
    return answer.isMethodResponse && !answer.isFault;
}

AutomaticVerdict judgeIndexNowReply(int status, const QString &name)
{
    switch (status) {
    case 200:
    case 202:
        return {};
    case 403:
        return { true, row(name, ": Key not valid") };
    case 422:
        return { true, row(name, ": Addresses not on the key's host") };
    case 429:
        return { true, row(name, ": Too many requests") };
    default:
        break;
    }
    if (status >= 400 && status <= 499)
        return { true, row(name, ": Invalid Directory") };
    return { true, row(name, ": Unable to submit") };
}

AutomaticVerdict judgeHubReply(int status, const QString &name)
{
    if (status >= 200 && status <= 299)
        return {};
    if (status >= 400 && status <= 499)
        return { true, row(name, ": Invalid Directory") };
    return { true, row(name, ": Unable to submit") };
}

AutomaticVerdict judgeGetReply(
    int status, const QString &body, const QStringList &failTexts, const QString &name)
{
    const AutomaticVerdict byStatus = judgeHubReply(status, name);
    if (byStatus.writeRow)
        return byStatus;
    for (const QString &failText : failTexts) {
        if (!failText.isEmpty() && body.contains(failText))
            return { true, row(name, ": Unable to submit") };
    }
    return {};
}

ManualOutcome judgeManualReply(
    int status, const QString &body, const QString &failText, const QString &successText)
{
    if (status == 0)
        return ManualOutcome::NoReply;
    if (status >= 400 && status <= 499)
        return ManualOutcome::InvalidDirectory;
    if (status >= 500 && status <= 599)
        return ManualOutcome::Rejected;
    const bool failWords = hasFailureWord(body);
    const bool failTextFound = !failText.isEmpty() && contains(body, failText);
    if (!failTextFound && !failWords)
        return ManualOutcome::Accepted;
    if (!successText.isEmpty() && contains(body, successText) && !failWords)
        return ManualOutcome::Accepted;
    if (contains(body.toLower(), QStringLiteral("already")))
        return ManualOutcome::AlreadyListed;
    return ManualOutcome::Rejected;
}

QString manualOutcomeText(ManualOutcome outcome, const QString &rawName)
{
    switch (outcome) {
    case ManualOutcome::Accepted:
        break;
    case ManualOutcome::InvalidDirectory:
        return row(stripStars(rawName), ": Invalid Directory");
    case ManualOutcome::AlreadyListed:
        return row(rawName, ": Feed already listed");
    case ManualOutcome::Rejected:
    case ManualOutcome::NoReply:
        return row(stripStars(rawName), ": Unable to submit");
    }
    return {};
}
