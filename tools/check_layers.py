#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quillmere developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the source folders only look down the layers.

Usage: check_layers.py [--qt-include DIR] [SRC_DIR]

Reads every .h and .cpp under SRC_DIR (default: the src folder beside this
script's folder) and prints one line per offence, "file:line: reason", then
exits with 1. It exits with 0 when there is none, and with 2 when it cannot
do its work (no sources, no Qt headers to compare with).

The layers, lowest first; a folder may include its own folder and the folders
below it, never one above it nor one beside it:

    text < http < settings < catalogue = history < feed = submit < ui < app = cli

Below ui no file may include a window header: a "ui/..." header, or a header
of a Qt module that draws on the screen (Qt GUI, Qt Widgets, Qt WebEngine and
every module built on them). Which headers those are is read from the Qt
installation (DIR, or the usual places) rather than from a list kept here, so
every class Qt installs is known by its own name. The command-line programs
(cli) run without a display, so they may not include a window header either.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

LAYERS = {
    "text": 0,
    "http": 1,
    "settings": 2,
    "catalogue": 3,
    "history": 3,
    "feed": 4,
    "submit": 4,
    "ui": 5,
    "app": 6,
    "cli": 6,
}
WINDOW_LAYER = LAYERS["ui"]
# Top layers that run without a display: no window header for them either.
WINDOWLESS = {"cli"}
SOURCE_SUFFIXES = (".h", ".cpp")

INCLUDE = re.compile(r'^\s*#\s*(?:include|import)\s*([<"])([^>"]+)[>"]')
HAS_INCLUDE = re.compile(r'__has_include\s*\(\s*([<"])([^>"]+)[>"]\s*\)')
DEPENDS_INCLUDE = re.compile(r'#\s*include\s*<(Qt\w+)/\1>')


def strip_comments(lines):
    """Yields (line number, code) with comments removed; string and character
    literals are kept whole, so "//" or "/*" inside one is not a comment."""
    in_block = False
    for number, line in enumerate(lines, 1):
        out = []
        i = 0
        quote = None
        while i < len(line):
            c = line[i]
            if in_block:
                if line.startswith("*/", i):
                    in_block = False
                    i += 2
                else:
                    i += 1
                continue
            if quote:
                out.append(c)
                if c == "\\" and i + 1 < len(line):
                    out.append(line[i + 1])
                    i += 2
                    continue
                if c == quote:
                    quote = None
                i += 1
                continue
            if line.startswith("//", i):
                break
            if line.startswith("/*", i):
                in_block = True
                i += 2
                out.append(" ")
                continue
            if c in "\"'":
                quote = c
            out.append(c)
            i += 1
        yield number, "".join(out)


def find_qt_include(given):
    """The folder holding QtCore, QtGui, QtWidgets ... (one per module)."""
    candidates = []
    if given:
        candidates.append(given)
    for tool in ("qtpaths6", "qmake6", "qtpaths", "qmake"):
        path = shutil.which(tool)
        if not path:
            continue
        args = [path, "--query" if "qtpaths" in tool else "-query", "QT_INSTALL_HEADERS"]
        try:
            result = subprocess.run(args, capture_output=True, text=True, timeout=20)
        except (OSError, subprocess.SubprocessError):
            continue
        if result.returncode == 0 and result.stdout.strip():
            candidates.append(result.stdout.strip())
    candidates += [
        "/usr/include/x86_64-linux-gnu/qt6",
        "/usr/include/aarch64-linux-gnu/qt6",
        "/usr/include/qt6",
        "/usr/lib/qt6/include",
        "/usr/local/include/qt6",
    ]
    for folder in candidates:
        if os.path.isdir(os.path.join(folder, "QtWidgets")) and os.path.isdir(
            os.path.join(folder, "QtCore")
        ):
            return folder
    return None


def module_dependencies(qt_include, module):
    """The modules a module's QtXDepends header pulls in."""
    path = os.path.join(qt_include, module, module + "Depends")
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return set(DEPENDS_INCLUDE.findall(f.read())) - {module}
    except OSError:
        return set()


def window_modules(qt_include):
    """Maps every Qt module that draws on the screen to its kind: "web-engine",
    "Qt Widgets" or "Qt GUI". A module is one of them when it is QtGui,
    QtWidgets or a QtWebEngine module, or is built on one, as its Depends
    header says."""
    modules = [
        name
        for name in os.listdir(qt_include)
        if name.startswith("Qt") and os.path.isdir(os.path.join(qt_include, name))
    ]
    depends = {m: module_dependencies(qt_include, m) for m in modules}

    def reaches(module, target, seen=None):
        seen = seen or set()
        if module == target:
            return True
        seen.add(module)
        return any(reaches(d, target, seen) for d in depends.get(module, ()) if d not in seen)

    kinds = {}
    for m in modules:
        if m.startswith("QtWebEngine"):
            kinds[m] = "web-engine"
        elif reaches(m, "QtWidgets"):
            kinds[m] = "Qt Widgets"
        elif reaches(m, "QtGui"):
            kinds[m] = "Qt GUI"
    return kinds


def window_headers(qt_include, kinds):
    """Maps each header name a window module installs ("QLabel", "qlabel.h")
    to (module, kind). A name that a module without a window installs as
    well is left out: that module's header is the one found."""
    rank = {"web-engine": 0, "Qt Widgets": 1, "Qt GUI": 2}
    headers = {}
    plain = set()
    for module in os.listdir(qt_include):
        folder = os.path.join(qt_include, module)
        if not module.startswith("Qt") or not os.path.isdir(folder):
            continue
        names = [n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n))]
        if module not in kinds:
            plain.update(names)
            continue
        kind = kinds[module]
        for name in names:
            known = headers.get(name)
            if known is None or rank[kind] < rank[known[1]]:
                headers[name] = (module, kind)
    for name in plain:
        headers.pop(name, None)
    return headers


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def layer_of_path(src, path):
    """The first folder under src that path lies in, or None."""
    rel = os.path.relpath(os.path.normpath(path), src)
    if rel.startswith(".."):
        return None
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else ""


def included_layer(src, including_file, delimiter, name):
    """The src folder an include names, or None for a header from elsewhere."""
    first = name.split("/", 1)[0]
    if "/" in name and first in LAYERS:
        return first
    if delimiter == '"':
        # A path relative to the including file ("../ui/X.h", "Sibling.h").
        beside = os.path.normpath(os.path.join(os.path.dirname(including_file), name))
        return layer_of_path(src, beside)
    return None


def describe_window_header(name, headers, kinds):
    """(module, kind) when an include names a header of a window module."""
    parts = name.split("/")
    if parts[0] in kinds:
        return parts[0], kinds[parts[0]]
    if len(parts) == 1 and name in headers:
        return headers[name]
    return None


def check(src, qt_include):
    kinds = window_modules(qt_include)
    headers = window_headers(qt_include, kinds)
    offences = []
    files = list(source_files(src))
    shown_root = os.path.dirname(os.path.normpath(src))

    for path in files:
        shown = os.path.relpath(path, shown_root)
        layer = layer_of_path(src, path)
        if layer not in LAYERS:
            where = "src itself" if layer == "" else 'folder "%s"' % layer
            offences.append(
                (shown, 1, "lies in %s, which is no layer (%s)" % (where, ", ".join(LAYERS)))
            )
            continue
        rank = LAYERS[layer]
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                raw = f.read().splitlines()
        except OSError as error:
            offences.append((shown, 1, "cannot be read: %s" % error))
            continue
        for number, code in strip_comments(raw):
            found = list(HAS_INCLUDE.finditer(code))
            match = INCLUDE.match(code)
            if match:
                found.insert(0, match)
            for m in found:
                delimiter, name = m.group(1), m.group(2).strip()
                shown_name = ("<%s>" if delimiter == "<" else '"%s"') % name
                target = included_layer(src, path, delimiter, name)
                if target is not None and target != layer:
                    if target not in LAYERS:
                        continue
                    target_rank = LAYERS[target]
                    if target == "ui" and (rank < WINDOW_LAYER or layer in WINDOWLESS):
                        offences.append(
                            (shown, number,
                             "includes %s, a window header: nothing below ui (nor cli) may "
                             "include ui" % shown_name)
                        )
                    elif target_rank > rank:
                        offences.append(
                            (shown, number,
                             "includes %s: %s is a layer above %s" % (shown_name, target, layer))
                        )
                    elif target_rank == rank:
                        offences.append(
                            (shown, number,
                             "includes %s: %s and %s lie side by side and may not include "
                             "each other" % (shown_name, layer, target))
                        )
                    continue
                if rank >= WINDOW_LAYER and layer not in WINDOWLESS:
                    continue
                window = describe_window_header(name, headers, kinds)
                if window:
                    module, kind = window
                    offences.append(
                        (shown, number,
                         "includes %s, a %s header (%s): nothing below ui (nor cli) may use "
                         "the window modules" % (shown_name, kind, module))
                    )
    return files, offences


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument(
        "src",
        nargs="?",
        default=os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src"),
        help="the source folder holding one folder per layer",
    )
    parser.add_argument("--qt-include", help="Qt's header folder (holding QtCore, QtWidgets ...)")
    args = parser.parse_args()

    src = os.path.abspath(args.src)
    if not os.path.isdir(src):
        print("check_layers: %s is not a folder" % src, file=sys.stderr)
        return 2
    qt_include = find_qt_include(args.qt_include)
    if qt_include is None:
        print(
            "check_layers: Qt's headers (QtCore, QtWidgets) were not found; "
            "pass --qt-include",
            file=sys.stderr,
        )
        return 2

    files, offences = check(src, qt_include)
    if not files:
        print("check_layers: no .h or .cpp files under %s" % src, file=sys.stderr)
        return 2
    for shown, number, reason in sorted(offences):
        print("%s:%d: %s" % (shown, number, reason))
    if offences:
        print(
            "check_layers: %d offence(s) in %d file(s) under %s"
            % (len(offences), len({o[0] for o in offences}), src),
            file=sys.stderr,
        )
        return 1
    print("check_layers: %d files under %s keep to their layers" % (len(files), src))
    return 0


if __name__ == "__main__":
    sys.exit(main())
