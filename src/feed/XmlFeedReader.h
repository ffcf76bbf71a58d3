// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "feed/Feed.h"

#include <QByteArray>
#include <QString>

// Reads an RSS (0.9x, 1.0, 2.0), RDF or Atom (0.3, 1.0) feed. Well-formed XML
// goes through a real XML reader (expat), with HTML's named references
// known; a document it refuses is read again leniently, as the web's
// malformed feeds need. Any text gives a feed, empty where it says nothing;
// the root element tells whether it was a web page instead.
namespace XmlFeedReader {

// What the document's root element is: a feed's (rss, rdf:RDF, Atom's
// feed), an HTML page's, or something else.
enum class Root { Feed, WebPage, Other };

// The feed in utf8, when the XML reader takes it as it is: most feeds are
// UTF-8, and reading their bytes straight spares turning them into text
// first. False, and feed left alone, when the bytes are no well-formed
// UTF-8 XML; read() then takes the decoded text.
bool readWellFormed(const QByteArray &utf8, const QString &address, Feed *feed, Root *root);

// The feed in text, read leniently only: for a document readWellFormed()
// already refused, so the XML reader is not run over it twice.
Feed readLeniently(const QString &text, const QString &address, Root *root = nullptr);

// The feed in text. address is where it came from, against which relative
// links are resolved; root says whether the document was an HTML page.
Feed read(const QString &text, const QString &address, Root *root = nullptr);

} // namespace XmlFeedReader
