// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ReplyJudge.h"

#include "submit/MethodResponse.h"
#include "text/WildcardMatch.h"

namespace {

// Every row of the log shares one context, so a row worded alike in two
// places is translated once.
TranslatableText row(const char *source, const QString &name)
{
    return TranslatableText("SubmissionLog", source, { name });
}

// The stars let part match anywhere in text, and a "*" within part still works as a wildcard. An
// empty part would leave only "**", so callers with a script's text test for that first.
bool contains(const QString &text, const QString &part)
{
    return wildcardMatch(text, QLatin1Char('*') + part + QLatin1Char('*'));
}

// The words also count inside longer ones: "failure" matches, and so does a page saying "0
// errors".
bool hasFailureWord(const QString &reply)
{
    return contains(reply, QStringLiteral("fail")) || contains(reply, QStringLiteral("error"))
        || contains(reply, QStringLiteral("invalid"));
}

// The directory's own words are shown as it sent them.
TranslatableText orNoResponse(const QString &text)
{
    return text.isEmpty()
        ? TranslatableText("SubmissionLog", QT_TRANSLATE_NOOP("SubmissionLog", "No response given"))
        : TranslatableText(text);
}

} // namespace

QString stripStars(const QString &text)
{
    QString stripped = text;
    stripped.remove(QLatin1Char('*'));
    return stripped;
}

// The checks go from the outside in: status, kind of body, fault, then error flag. The first that
// fails supplies the row, and a reply that passes them all gets the default verdict, which writes
// none.
AutomaticVerdict judgeAutomaticReply(int status, const QString &body, const QString &name)
{
    if (status >= 400 && status <= 499)
        return { true,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Invalid Directory"),
                name) };
    // With 4xx already dealt with, this takes what else lies outside 2xx, such as 0 for no status
    // line, a 302 or a 500.
    if (status < 200 || status > 299)
        return { true,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Unable to submit"),
                name) };
    const MethodResponse answer = MethodResponse::read(body);
    if (!answer.isMethodResponse)
        return { true,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Invalid Directory"),
                name) };
    if (answer.isFault)
        return { true, orNoResponse(answer.faultText) };
    if (answer.errorFlag)
        return { true, orNoResponse(answer.message) };
    return {};
}

// The error flag is not looked at, so a reply that judgeAutomaticReply fails for its flag can
// still count here.
bool isMethodAnswer(const QString &body)
{
    const MethodResponse answer = MethodResponse::read(body);
    return answer.isMethodResponse && !answer.isFault;
}

AutomaticVerdict judgeIndexNowReply(int status, const QString &name)
{
    // 403, 422 and 429 also lie in the 4xx range tested below, so they have to be picked out
    // before it to keep their own rows.
    switch (status) {
    case 200:
    case 202:
        return {};
    case 403:
        return { true,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Key not valid"), name) };
    case 422:
        return { true,
            row(QT_TRANSLATE_NOOP(
                    "SubmissionLog", "Submitting feed to %1: Addresses not on the key's host"),
                name) };
    case 429:
        return { true,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Too many requests"),
                name) };
    default:
        break;
    }
    if (status >= 400 && status <= 499)
        return { true,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Invalid Directory"),
                name) };
    // Other 2xx codes end here too: a 204 is a failure for IndexNow, though judgeHubReply accepts
    // it.
    return { true,
        row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Unable to submit"), name) };
}

AutomaticVerdict judgeHubReply(int status, const QString &name)
{
    if (status >= 200 && status <= 299)
        return {};
    if (status >= 400 && status <= 499)
        return { true,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Invalid Directory"),
                name) };
    return { true,
        row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Unable to submit"), name) };
}

AutomaticVerdict judgeGetReply(
    int status, const QString &body, const QStringList &failTexts, const QString &name)
{
    // The status rules are the hub's. No row from them means a 2xx, so the body is searched only
    // then.
    const AutomaticVerdict byStatus = judgeHubReply(status, name);
    if (byStatus.writeRow)
        return byStatus;
    for (const QString &failText : failTexts) {
        // Every body contains the empty string, so an empty entry would fail each reply.
        if (!failText.isEmpty() && body.contains(failText))
            return { true,
                row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Unable to submit"),
                    name) };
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
    // From here the page's words decide, also for statuses such as 302 that no test above caught.
    const bool failWords = hasFailureWord(body);
    const bool failTextFound = !failText.isEmpty() && contains(body, failText);
    if (!failTextFound && !failWords)
        return ManualOutcome::Accepted;
    // The success text outweighs the script's fail text but not the built-in failure words. A page
    // matching both script texts is accepted, yet the same page with "error" in it goes on to the
    // next test.
    if (!successText.isEmpty() && contains(body, successText) && !failWords)
        return ManualOutcome::Accepted;
    // Reached only once a sign of failure was found: a page saying "Already listed" with no such
    // sign was accepted above. Lowering the body lets "Already" match.
    if (contains(body.toLower(), QStringLiteral("already")))
        return ManualOutcome::AlreadyListed;
    return ManualOutcome::Rejected;
}

TranslatableText manualOutcomeText(ManualOutcome outcome, const QString &rawName)
{
    switch (outcome) {
    case ManualOutcome::Accepted:
        // Leaves the switch for the empty text at the end, which stands for no row.
        break;
    case ManualOutcome::InvalidDirectory:
        return row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Invalid Directory"),
            stripStars(rawName));
    case ManualOutcome::AlreadyListed:
        return row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Feed already listed"),
            rawName);
    case ManualOutcome::Rejected:
    case ManualOutcome::NoReply:
        return row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Unable to submit"),
            stripStars(rawName));
    }
    return {};
}
