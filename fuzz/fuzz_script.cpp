// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A submission script from a catalogue update, however malformed: the reads
// the submission run makes, the walk over its "sub" elements, and a reader
// that remembers earlier searches checked against a fresh one at every step.
// Input: identifier NUL script.
#include "FuzzInput.h"
#include "text/TagReader.h"

#include <cstddef>
#include <cstdint>

namespace {

QString freshValue(const QString &buffer, const QString &path, const QString &identifier = {})
{
    TagReader reader;
    reader.buffer = buffer;
    return reader.value(path, identifier);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString identifier = input.next();
    const QString text = input.rest();

    TagReader script;
    script.buffer = text;
    for (const QString &path : { QStringLiteral("name"), QStringLiteral("location"),
             QStringLiteral("post"), QStringLiteral("fail"), QStringLiteral("success"),
             QStringLiteral("script\\name"), QStringLiteral("script\\sub\\location") }) {
        const QString value = script.value(path);
        FUZZ_CHECK(value == freshValue(text, path));
        FUZZ_CHECK(script.buffer == text);
    }
    FUZZ_CHECK(script.value(QStringLiteral("v"), identifier)
        == freshValue(text, QStringLiteral("v"), identifier));

    // A walk ends: every step takes one element out or finds nothing. The
    // reader keeps its memory between steps; a fresh reader must agree.
    for (int guard = 0; guard <= int(size); ++guard) {
        const QString before = script.buffer;
        TagReader fresh;
        fresh.buffer = before;
        const QString expected = fresh.takeValue(QStringLiteral("sub"));
        const QString found = script.takeValue(QStringLiteral("sub"));
        FUZZ_CHECK(found == expected);
        FUZZ_CHECK(script.buffer == fresh.buffer);
        if (found.isEmpty() && script.buffer == before)
            break;
        FUZZ_CHECK(script.buffer.size() < before.size());
        TagReader sub;
        sub.buffer = found;
        sub.value(QStringLiteral("name"));
        sub.value(QStringLiteral("location"));
    }
    return 0;
}
