// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A byte count for people: "532 bytes", "1.29 KB", "12.5 KB", "123 KB",
// "1.20 MB". Three significant digits, 1024-based, truncated, never rounded
// up. The count is taken as an unsigned 32-bit number.
QString formatByteSize(qint32 count);
