// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// The value of a "Content-Length" header as a progress bar can hold it:
// -1 when it is missing or not a plain decimal number, values beyond the
// range of an int capped to its maximum.
int parseContentLength(const QString &value);

// The same value as a byte count for judging whether a body is whole: -1
// when it is missing or not a plain decimal number, values beyond the range
// of a qint64 capped to its maximum (so still larger than any body).
qint64 parseContentLengthBytes(const QString &value);
