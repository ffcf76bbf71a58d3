// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TranslatableText.h"

#include <cstdio>

// The command line's own texts, in one context for the translation tools:
// a person reads them in their language, a program reading JSON in English.
inline TranslatableText commandText(
    const char *source, const QList<TranslatableText> &arguments = {})
{
    return TranslatableText("CommandLine", source, arguments);
}

// Tells the user on standard error, in their language, as quillmere-submit.
inline void printProblem(const TranslatableText &message)
{
    std::fprintf(stderr, "quillmere-submit: %s\n", qUtf8Printable(message.translated()));
}
