// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"
#include "catalogue/ScriptCatalogue.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The WebSub hubs a feed names. A publish reaches subscribers only at the
// hubs the feed names, so an automatic run that has read the feed sends to
// those, each as an entry of its own, and leaves out catalogue hubs the feed
// does not name.
namespace NamedHubs {

// The hubs of a feed as a run compares and sends them: http and https
// addresses in ASCII form, each once, in the feed's order.
QStringList usable(const QStringList &hubs);

// True when both addresses reach the same hub: scheme, host (any case),
// port and request target alike.
bool sameHub(const QString &a, const QString &b);
bool isNamed(const QStringList &hubs, const QString &location);

// The list key of a named hub's entry. It is no file name, so it never
// finds, nor is found by, a catalogue script.
QString entryKey(const QString &hub);
bool isEntryKey(const QString &key);
// The publish script of the hub an entry key names.
DirectoryScript script(const QString &key);

// The automatic list once the feed is read: an entry per named hub that no
// catalogue entry sends to, ticked, ahead of the catalogue's entries.
QVector<ScriptEntry> withNamedHubs(
    const QVector<ScriptEntry> &entries, const ScriptCatalogue &catalogue, const QStringList &hubs);

// True for the entries that cannot go sensibly without the feed: hubs (which
// may not be the feed's) and IndexNow (which tells of the feed's pages).
bool needsFeed(const ScriptEntry &entry);
// The list when the feed could not be read: those entries unticked and
// marked with reason, the rest as they were.
QVector<ScriptEntry> withoutFeed(QVector<ScriptEntry> entries, const TranslatableText &reason);

} // namespace NamedHubs
