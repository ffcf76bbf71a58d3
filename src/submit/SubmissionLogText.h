// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The text form of the submission log, shared by Save Log and Copy Log:
// "Quillmere log file", an empty line, then one line per row, oldest first,
// every line ended by CR LF. The caller leaves out the link rows.
QString submissionLogText(const QStringList &rowTextsOldestFirst);
