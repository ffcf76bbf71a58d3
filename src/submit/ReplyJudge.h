// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QString>
#include <QStringList>

// Judging of directory replies, kept free of the window so every rule can be
// checked on its own. The caller reads the values out of the reply and the
// directory's script.

// The outcome of a ping: whether a log row is due (always with the "fail"
// icon) and its text.
struct AutomaticVerdict
{
    bool writeRow = false;
    TranslatableText text;
};

// status: the reply's status code (0 without a status line, which includes a
// directory that closed without sending a byte); body: the reply after its
// header block; name: the directory's name without "*". Only a 2xx XML-RPC
// method response, read whole, can be accepted: an error status, no reply at
// all, a page that is no method response (a parking or login page) and an
// answer cut off before its end are failures, never silent successes.
AutomaticVerdict judgeAutomaticReply(int status, const QString &body, const QString &name);

// The outcome of a form sent to a publish hub in place of a ping: status as
// for judgeAutomaticReply. A hub says nothing in its body (a 204 has none),
// so any 2xx is accepted, a 4xx names an invalid directory and everything
// else (no reply, a redirect, a server error) is a failure to submit.
AutomaticVerdict judgeHubReply(int status, const QString &name);

// The outcome of a notification address fetched with GET: status as for
// judgeAutomaticReply. A 2xx is accepted unless the body holds one of
// failTexts (plain text, case-sensitive: a JSON reply such as
// "status":"false" says no with a 200); a 4xx names an invalid directory and
// everything else is a failure to submit.
AutomaticVerdict judgeGetReply(
    int status, const QString &body, const QStringList &failTexts, const QString &name);

// True when body is a whole XML-RPC method response without a fault: the
// directory knew the method it was sent, whatever it made of the call.
bool isMethodAnswer(const QString &body);

// The outcome of an IndexNow submission: status as for judgeAutomaticReply.
// 200 and 202 are accepted; 403 (the key file does not prove the key), 422
// (addresses off the key's host) and 429 get rows of their own, every other
// 4xx names an invalid directory and anything else is a failure to submit.
AutomaticVerdict judgeIndexNowReply(int status, const QString &name);

// NoReply: nothing came back, or no status line.
enum class ManualOutcome { Accepted, InvalidDirectory, AlreadyListed, Rejected, NoReply };

// body: the reply after its header block (a header such as "X-Note: no-error"
// says nothing about the submission); failText and successText: the script's
// "fail" and "success" texts, used as wildcard patterns. A server error (5xx)
// is a rejection whatever the page says.
ManualOutcome judgeManualReply(
    int status, const QString &body, const QString &failText, const QString &successText);

// The outcome row of a manual reply ("" when accepted): name is the directory's
// name as the script has it; only the already-listed row keeps its "*".
TranslatableText manualOutcomeText(ManualOutcome outcome, const QString &rawName);

QString stripStars(const QString &text);

// How one directory took a submission, whatever its protocol: accepted, or
// failed with the row that says so; a form's failure also keeps the reply
// page and links it above that row.
struct ReplyVerdict
{
    bool accepted = true;
    TranslatableText rowText;
    bool keepsReplyPage = false;
};
