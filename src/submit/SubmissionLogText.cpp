// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/SubmissionLogText.h"

QString submissionLogText(const QStringList &rowTextsOldestFirst)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Quillmere log file") + crlf + crlf;
    for (const QString &row : rowTextsOldestFirst)
        text += row + crlf;
    return text;
}
