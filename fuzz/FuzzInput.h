// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/SingleByteCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// One fuzz input cut into fields at NUL bytes, each decoded as single-byte
// text the way the program decodes everything that arrives. A seed file is
// then simply its fields joined by NULs, and the fuzzer can grow any field.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(reinterpret_cast<const char *>(data))
        , m_size(size)
    { }

    // The next field; "" once the input is used up.
    QString next()
    {
        size_t end = m_at;
        while (end < m_size && m_data[end] != '\0')
            ++end;
        const QString field = SingleByteCodec::decode(m_data + m_at, qsizetype(end - m_at));
        m_at = end < m_size ? end + 1 : m_size;
        return field;
    }

    // Everything not yet taken, NULs included.
    QString rest()
    {
        const QString field = SingleByteCodec::decode(m_data + m_at, qsizetype(m_size - m_at));
        m_at = m_size;
        return field;
    }

private:
    const char *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A temporary folder for the whole run, in memory where the system has such
// a place: the code under test syncs every file it writes, and syncing to a
// disk would make each input cost milliseconds.
inline QString fuzzTemporaryBase()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/quillmere-fuzz-XXXXXX");
}

// A broken invariant is a finding: stop at once so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzCheckFailed(#condition, __FILE__, __LINE__);                                       \
    } while (false)

[[noreturn]] inline void fuzzCheckFailed(const char *what, const char *file, int line)
{
    fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}
