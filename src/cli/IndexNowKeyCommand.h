// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/CommandOptions.h"
#include "cli/ProgramFiles.h"

// The indexnow-key command: makes a key, keeps it as the IndexNowKey setting
// unless one is set already (a key in use stays what the site serves) and
// prints it with the file the site must publish. Returns the exit status.
int makeIndexNowKey(const CommandOptions &options, const ProgramFiles &files);
