// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QString>

// One row of the submission log.
struct SubmissionLogRow
{
    enum class Kind {
        Progress, // "Submitting feed to X .."
        Failure, // a directory that did not take the feed
        ReplyPageLink, // points at the stored reply page of the failure below it
        Blank, // spacing before the closing row
        Completed, // "Process completed successfully": every directory took the feed
        // "Process completed: N of M directories took your feed"
        CompletedWithFailures,
    };

    Kind kind = Kind::Progress;
    TranslatableText text; // English in saved logs, the user's language on screen
    QString replyPage; // ReplyPageLink only: the stored page's full path
};
