// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "feed/Feed.h"

#include <QByteArray>
#include <QString>

// Reads a JSON Feed (1.0, 1.1): its title, description, home page, own
// address, WebSub hubs and items. JSON is UTF-8 by definition. Bytes that are
// no JSON object give an empty feed.
namespace JsonFeedReader {

// Whether the bytes look like JSON rather than markup: their first character
// after blanks (and a byte order mark) is "{".
bool looksLikeJson(const QByteArray &bytes);

Feed read(const QByteArray &bytes, const QString &address);

} // namespace JsonFeedReader
