// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// text with every control character (line feed, tab, escape ...) shown as
// "?": names from script files and values from the command line are echoed
// in line-based output, where one must not forge a line, a column or a
// terminal command.
QString oneLine(QString text);
