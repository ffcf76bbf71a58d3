// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Removes spaces, CR and LF from both ends; tabs and everything else stay.
QString trimSpace(const QString &text);
