#pragma once

#include "feed/Feed.h"

#include <QString>

// Reads an RSS (0.9x, 1.0, 2.0), RDF or Atom (0.3, 1.0) feed already decoded
// to text. Well-formed XML goes through Qt's XML reader, with HTML's named
// references known; a document it refuses is read again leniently, as the
// web's malformed feeds need. Any text gives a feed, empty where it says
// nothing; the root element tells whether it was a web page instead.
namespace XmlFeedReader {

// What the document's root element is: a feed's (rss, rdf:RDF, Atom's
// feed), an HTML page's, or something else.
enum class Root { Feed, WebPage, Other };

// The feed in text. address is where it came from, against which relative
// links are resolved; root says whether the document was an HTML page.
Feed read(const QString &text, const QString &address, Root *root = nullptr);

} // namespace XmlFeedReader
