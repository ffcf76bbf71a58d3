// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The HTTP Link header (RFC 8288): "<address>; rel=\"hub\", <...>; rel=self".
namespace LinkHeader {

// The addresses of the links whose relation types include rel (compared
// without regard to case), in order, from every value given. Linear in the
// values.
QStringList targets(const QStringList &values, const QString &rel);

} // namespace LinkHeader
