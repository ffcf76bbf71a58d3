// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// Ending the program is one call, so tests can stand in for it.
namespace EndProgram {
// Terminates the process once a catalogue copy still going has ended:
// nothing else runs and nothing more is written.
void now();
void setTestHandler(std::function<void()> handler);
} // namespace EndProgram
