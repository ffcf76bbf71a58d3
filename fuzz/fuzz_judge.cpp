// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A directory's reply judged as the submission run judges it, by every
// protocol's judge, with the script's "fail" and "success" texts fuzzed too:
// they come from catalogue updates and are matched as wildcard patterns
// against the whole reply. The success text also stands in for an IndexNow
// key when the reply is read as a key file.
// Input: fail NUL success NUL name NUL reply.
#include "FuzzInput.h"
#include "http/HttpMessage.h"
#include "submit/IndexNowKeyFileCheck.h"
#include "submit/MethodResponse.h"
#include "submit/ReplyJudge.h"
#include "text/WildcardMatch.h"

#include <cstddef>
#include <cstdint>

namespace {

// The pattern that matches exactly text: every special character in a list.
QString literalPattern(const QString &text)
{
    QString pattern;
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#')
            || c == QLatin1Char('['))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString failText = input.next();
    const QString successText = input.next();
    const QString rawName = input.next();
    HttpMessage reply;
    reply.buffer = input.rest();
    const int status = reply.statusCode();

    // A ping directory's XML-RPC answer.
    const AutomaticVerdict verdict = judgeAutomaticReply(status, reply.body(), stripStars(rawName));
    FUZZ_CHECK(verdict.writeRow != verdict.text.isEmpty());
    FUZZ_CHECK(!stripStars(rawName).contains(QLatin1Char('*')));

    const MethodResponse answer = MethodResponse::read(reply.body());
    const bool pingTaken = status >= 200 && status <= 299 && answer.isMethodResponse
        && !answer.isFault && !answer.errorFlag;
    FUZZ_CHECK(verdict.writeRow != pingTaken);
    FUZZ_CHECK(isMethodAnswer(reply.body()) == (answer.isMethodResponse && !answer.isFault));

    // A hub, a notification address and an IndexNow engine.
    const bool success = status >= 200 && status <= 299;
    const AutomaticVerdict hub = judgeHubReply(status, stripStars(rawName));
    FUZZ_CHECK(hub.writeRow != success);
    FUZZ_CHECK(hub.writeRow != hub.text.isEmpty());
    const AutomaticVerdict get
        = judgeGetReply(status, reply.body(), { failText, successText }, stripStars(rawName));
    FUZZ_CHECK(get.writeRow != get.text.isEmpty());
    FUZZ_CHECK(!get.writeRow || !success || reply.body().contains(failText)
        || reply.body().contains(successText));
    FUZZ_CHECK(
        get.writeRow || (success && (failText.isEmpty() || !reply.body().contains(failText))));
    const AutomaticVerdict indexNow = judgeIndexNowReply(status, stripStars(rawName));
    FUZZ_CHECK(indexNow.writeRow != (status == 200 || status == 202));
    FUZZ_CHECK(indexNow.writeRow != indexNow.text.isEmpty());
    const IndexNowKeyFileCheck::Verdict keyFile
        = IndexNowKeyFileCheck::judge(status, reply.body(), successText);
    FUZZ_CHECK(keyFile != IndexNowKeyFileCheck::Verdict::Right || success);

    // A form directory's answer page.
    const ManualOutcome outcome = judgeManualReply(status, reply.body(), failText, successText);
    const QString row = manualOutcomeText(outcome, rawName).english();
    FUZZ_CHECK((outcome == ManualOutcome::Accepted) == row.isEmpty());

    // The matcher on its own, with both fuzzed patterns and known answers.
    const bool failMatches = wildcardMatch(reply.buffer, failText);
    wildcardMatch(failText, successText);
    FUZZ_CHECK(wildcardMatch(reply.buffer, QStringLiteral("*")));
    FUZZ_CHECK(wildcardMatch(reply.buffer, literalPattern(reply.buffer)));
    FUZZ_CHECK(wildcardMatch(failText, literalPattern(failText)));
    FUZZ_CHECK(wildcardMatch(reply.buffer, QLatin1Char('*') + failText) || !failMatches);
    return 0;
}
