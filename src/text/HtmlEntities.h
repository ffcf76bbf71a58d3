// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

// The HTML standard's named character references ("&eacute;", "&nbsp;"),
// which feeds carry far more often than XML's five. Only the names ending in
// ";" are known: without it a name is running text.
namespace HtmlEntities {

// The characters the reference named name stands for (name without the "&",
// with its ";"), or a null view when no reference has that name.
QStringView characters(QStringView name);

// The longest name the standard has, its ";" included: a reader need look
// no further than this for the end of a reference.
constexpr qsizetype MaxNameLength = 32;

} // namespace HtmlEntities
