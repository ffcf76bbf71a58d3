#pragma once

#include "cli/CommandOptions.h"
#include "cli/ProgramFiles.h"

// The indexnow-key command: makes a key, keeps it as the IndexNowKey setting
// unless one is set already (a key in use stays what the site serves) and
// prints it with the file the site must publish. Returns the exit status.
int makeIndexNowKey(const CommandOptions &options, const ProgramFiles &files);
