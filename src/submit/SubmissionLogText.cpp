// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/SubmissionLogText.h"

// Words the closing row of a run from two counts, and joins row texts that are already plain
// strings into one log text; neither function keeps any state.
TranslatableText closingRowText(int tookCount, int sentCount)
{
    // Without the first test, 0 of 0 would count as full success.
    if (sentCount > 0 && tookCount == sentCount)
        return TranslatableText(
            "SubmissionLog", QT_TRANSLATE_NOOP("SubmissionLog", "Process completed successfully"));
    if (sentCount == 0)
        return TranslatableText("SubmissionLog",
            QT_TRANSLATE_NOOP(
                "SubmissionLog", "Process completed: your feed was sent to no directory"));
    // The noun follows the number sent to, not the number that took it: 0 of 1 directory, 1 of 3
    // directories.
    return TranslatableText("SubmissionLog",
        sentCount == 1 ? QT_TRANSLATE_NOOP(
            "SubmissionLog", "Process completed: %1 of %2 directory took your feed")
                       : QT_TRANSLATE_NOOP("SubmissionLog",
                           "Process completed: %1 of %2 directories took your feed"),
        { QString::number(tookCount), QString::number(sentCount) });
}

QString submissionLogText(const QStringList &rowTextsOldestFirst)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Quillmere log file") + crlf + crlf;
    // An empty row still adds its CR LF, so spacing rows survive as empty lines.
    for (const QString &row : rowTextsOldestFirst)
        text += row + crlf;
    return text;
}
