// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The XML-RPC weblogUpdates.ping body: twelve lines, each ended by CR LF,
// with the fixed (uneven) indentation the directories have always been sent.
// "&", "<" and ">" in the two values are escaped so a name such as "A & B"
// still gives a well-formed call, and every character past ASCII goes as a
// decimal character reference ("&#233;"), so the body is plain ASCII and
// reads the same in whatever encoding a parser assumes.
QString pingBody(const QString &name, const QString &url);

// The XML-RPC weblogUpdates.extendedPing body: the weblog's name, its site,
// the page that changed and the feed, each a string parameter in that
// order, escaped as for pingBody; lines end in CR LF.
QString extendedPingBody(
    const QString &name, const QString &site, const QString &changedPage, const QString &feed);
