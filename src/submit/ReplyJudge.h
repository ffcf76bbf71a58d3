#pragma once

#include <QString>

// Judging of directory replies, kept free of the window so every rule can be
// checked on its own. The caller reads the values out of the reply and the
// directory's script.

// The outcome of a ping: whether a log row is due (always with the "fail"
// icon) and its text.
struct AutomaticVerdict
{
    bool writeRow = false;
    QString text;
};

// status: the reply's status code (0 without a status line); receivedAnything:
// false when the directory closed without sending a byte; booleanValue and
// stringValue: the first "boolean" and "string" elements of the reply;
// hasFault: the reply holds a "<fault>" element; name: the directory's name
// without "*". An error status is a failed submission, not a silent one.
AutomaticVerdict judgeAutomaticReply(int status, bool receivedAnything, const QString &booleanValue,
    const QString &stringValue, bool hasFault, const QString &name);

enum class ManualOutcome { Accepted, InvalidDirectory, AlreadyListed, Rejected };

// reply: the whole reply text; failText and successText: the script's "fail"
// and "success" texts, used as wildcard patterns. A server error (5xx) is a
// rejection whatever the page says.
ManualOutcome judgeManualReply(
    int status, const QString &reply, const QString &failText, const QString &successText);

// The outcome row of a manual reply ("" when accepted): name is the directory's
// name as the script has it; only the already-listed row keeps its "*".
QString manualOutcomeText(ManualOutcome outcome, const QString &rawName);

QString stripStars(const QString &text);
