// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The feed a web page names for itself: the first <link rel="alternate">
// whose type is an RSS, Atom or JSON feed, as browsers and feed readers find
// it from a site's home page.
namespace FeedPageLinks {

// The address of that feed, resolved against the page's <base href> and
// then address (where the page came from); empty when it names none.
QString feedAddress(const QString &page, const QString &address);

} // namespace FeedPageLinks
