// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace CommandLine {
// The argument text: every argument after the program name, joined by single spaces.
QString text(const QStringList &arguments);
// True only when the whole argument text is exactly "/debug" (case-sensitive).
bool isDebug(const QString &argumentText);

// What the program is asked to do. Help and the version are answered on
// standard output without a window, so they work where there is no display.
enum class Request { Window, Help, Version };
// Help ("-h", "--help") or the version ("--version") wherever it stands among
// the arguments after the program name, the first of them when both are
// given; anything else opens the window.
Request request(const QStringList &arguments);
// What "quillmere --help" prints.
QString helpText();
} // namespace CommandLine
