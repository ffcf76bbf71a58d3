// A directory's reply judged as the submission run judges it, with the
// script's "fail" and "success" texts fuzzed too: they come from catalogue
// updates and are matched as wildcard patterns against the whole reply.
// Input: fail NUL success NUL name NUL reply.
#include "FuzzInput.h"
#include "http/HttpMessage.h"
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

    // A form directory's answer page.
    const ManualOutcome outcome = judgeManualReply(status, reply.body(), failText, successText);
    const QString row = manualOutcomeText(outcome, rawName);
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
