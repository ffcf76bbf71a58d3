// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EndProgram.h"

#include "settings/ProgramFolder.h"

#include <cstdlib>

namespace {
std::function<void()> g_endHandler;
} // namespace

namespace EndProgram {

void now()
{
    // A first start copies the catalogue while the window comes up; quitting
    // at once would leave the user's folder without its scripts until the
    // next start copied them again.
    ProgramFolder::waitForCatalogue();
    if (g_endHandler) {
        g_endHandler();
        return;
    }
    std::_Exit(0);
}

void setTestHandler(std::function<void()> handler)
{
    g_endHandler = std::move(handler);
}

} // namespace EndProgram
