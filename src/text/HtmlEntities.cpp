// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/HtmlEntities.h"

#include <algorithm>
#include <iterator>

namespace HtmlEntities {

namespace {

struct Entity
{
    const char16_t *name;
    const char16_t *characters;
};

// Sorted by name, as the generator writes it.
constexpr Entity kEntities[] = {
#include "text/HtmlEntityTable.inc"
};

} // namespace

QStringView characters(QStringView name)
{
    if (name.isEmpty() || name.size() > MaxNameLength)
        return {};
    const auto found = std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
        [](const Entity &entity, QStringView wanted) {
            return QStringView(entity.name).compare(wanted) < 0;
        });
    if (found == std::end(kEntities) || QStringView(found->name) != name)
        return {};
    return QStringView(found->characters);
}

} // namespace HtmlEntities
