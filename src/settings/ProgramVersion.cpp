// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ProgramVersion.h"

namespace ProgramVersion {

const char *number()
{
    // The build has to define this macro as a string.
    return QUILLMERE_VERSION;
}

QByteArray text(const char *program)
{
    // The QByteArray comes first so that each + joins text; a bare program + ' ' would move the
    // pointer 32 characters on.
    return QByteArray(program) + ' ' + QUILLMERE_VERSION
        + "\n"
          "Copyright (C) 2026 The Quillmere developers\n"
          "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace ProgramVersion
