// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int checkedExitStatus(int status, const char *program)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && std::ferror(stdout) == 0)
        return status;
    // A write that failed earlier left only its mark, not its reason.
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
        !flushed && error != 0 ? std::strerror(error) : "a write failed");
    return 1;
}

void writeOutputLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}
