// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EndProgram.h"

#include <cstdlib>

namespace {
std::function<void()> g_endHandler;
} // namespace

namespace EndProgram {

void now()
{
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
