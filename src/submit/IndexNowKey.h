// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QString>

// The key an IndexNow engine is given: the site proves that it belongs to
// whoever sends it by serving a file named after the key that holds it.
namespace IndexNowKey {

// Where a job that starts from a fresh folder gives its key, in place of
// the setting.
constexpr char EnvironmentVariable[] = "QUILLMERE_INDEXNOW_KEY";

constexpr int MinLength = 8;
constexpr int MaxLength = 128;

// Why key cannot be used; empty when it can (MinLength to MaxLength
// characters of a-z, A-Z, 0-9 and "-").
QString problem(const QString &key);
// The same, in the user's language where it is shown.
TranslatableText problemText(const QString &key);
// A new key: 32 hexadecimal characters from the system's random source.
QString make();
// "<scheme>://<host>[:<port>]/<key>.txt" of address; the port only when
// address names one other than its scheme's own. Empty when address has no
// host.
QString fileAddress(const QString &address, const QString &key);

} // namespace IndexNowKey
