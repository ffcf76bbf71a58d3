#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quillmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every source file we write names its licence.

Usage: check_licence_headers.py [ROOT]

Looks at the C++ files, CMake files and scripts under ROOT (default: the
folder above this script's folder) and prints each one whose first lines
lack the two SPDX lines, then exits with 1; exits with 0 when every file has
them. Data files are left out: the catalogue, images, translations, test
fixtures and fuzzing corpora, and generated tables (.inc).
"""

import os
import sys

FOLDERS = ("src", "tests", "bench", "fuzz", "tools", "cmake", ".ci", "data", "translations")
SKIPPED_FOLDERS = {"fixtures", "corpus", "__pycache__"}
SUFFIXES = (".cpp", ".h", ".cmake", ".py", ".sh")
LINES = (
    "SPDX-FileCopyrightText: 2026 The Quillmere developers",
    "SPDX-License-Identifier: GPL-3.0-or-later",
)
# Where the lines may stand: after a shebang line, in the first few lines.
HEAD_LINES = 4


def is_source(path, name):
    if name == "CMakeLists.txt" or name.endswith(SUFFIXES):
        return True
    # Scripts without a suffix, as tools/ and .ci/ hold them.
    try:
        with open(path, "rb") as file:
            return file.read(2) == b"#!"
    except OSError:
        return False


def sources(root):
    yield os.path.join(root, "CMakeLists.txt")
    for folder in FOLDERS:
        for parent, folders, files in os.walk(os.path.join(root, folder)):
            folders[:] = sorted(f for f in folders if f not in SKIPPED_FOLDERS)
            for name in sorted(files):
                path = os.path.join(parent, name)
                if is_source(path, name):
                    yield path


def has_header(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        head = [file.readline() for _ in range(HEAD_LINES)]
    return all(any(line in text for text in head) for line in LINES)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    missing = [p for p in sources(root) if not has_header(p)]
    for path in missing:
        print("no licence header: %s" % os.path.relpath(path, root))
    if missing:
        print("every source file starts with the lines:\n  " + "\n  ".join(LINES),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
