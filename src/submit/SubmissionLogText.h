// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QString>
#include <QStringList>

// The text form of the submission log, shared by Save Log and Copy Log:
// "Quillmere log file", an empty line, then one line per row, oldest first,
// every line ended by CR LF. The caller leaves out the link rows.
QString submissionLogText(const QStringList &rowTextsOldestFirst);

// The closing row of a run: "Process completed successfully" when every
// directory it sent to took the feed, else how many of them did; a run that
// sent nothing did not succeed at anything.
TranslatableText closingRowText(int tookCount, int sentCount);
