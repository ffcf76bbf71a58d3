// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// A deploy script that sends the output to a full disk or a closed pipe must
// not take exit status 0 for a report that never arrived: before a program
// ends, standard output is flushed and asked whether every write reached it.
// Returns status when it did; otherwise tells why on standard error, as
// program, and returns 1.
int checkedExitStatus(int status, const char *program);

// Writes line and a line end to standard output; checkedExitStatus finds
// out at the end whether it arrived.
void writeOutputLine(const QByteArray &line);
