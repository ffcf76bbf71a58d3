// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"
#include "submit/DirectoryRequest.h"
#include "submit/ReplyJudge.h"
#include "submit/Submission.h"

// What the run does once a reply of a protocol that talks more than once
// has come.
struct NextExchange
{
    enum class Action {
        Judge, // the reply is the one the judge reads
        Send, // request goes next, to be read in its turn
        Fail, // the entry failed with rowText and nothing more is sent
    };
    Action action = Action::Judge;
    DirectoryRequest request; // Send only
    // Judge and Send: a progress row telling which way the exchange went
    // (none when empty); Fail: the failure row.
    TranslatableText rowText;
};

// What the run does for one protocol: the sender that builds the first
// request and the judge that reads the last reply. A protocol this program
// cannot send has neither.
struct ProtocolHandling
{
    using Sender = DirectoryRequest (*)(
        const DirectoryScript &script, const QString &location, const Submission &submission);
    using Judge = ReplyVerdict (*)(const DirectoryScript &script, int status, const QString &body);
    // Why nothing can be sent with this submission: a value it lacks that
    // only the user can give, so the entry is skipped rather than failed;
    // empty when it can be sent.
    struct Refusal
    {
        QString reason; // as a program reads it, e.g. "no-key"
        TranslatableText words; // as a person reads it
        bool isEmpty() const { return reason.isEmpty(); }
    };
    using Refuse = Refusal (*)(const Submission &submission);
    // exchange: how many replies came before this one; status: as for the
    // judge, or -1 when the exchange failed without a reply.
    using FollowUp = NextExchange (*)(const DirectoryScript &script, const QString &location,
        const Submission &submission, int exchange, int status, const QString &body);

    Sender send = nullptr;
    Judge judge = nullptr;
    Refuse refuse = nullptr; // none: any submission can be sent
    FollowUp follow = nullptr; // none: one exchange, judged
};

ProtocolHandling protocolHandling(Protocol protocol);
