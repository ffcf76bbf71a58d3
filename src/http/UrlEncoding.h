#pragma once

#include <QString>

// Percent-encodes a form value as a browser does for a page in the
// single-byte character set: letters and digits stay, every other character
// of the table (space and apostrophe included) becomes %XX of its byte, and
// a character outside the table is sent as its numeric character reference
// "&#NNNN;" (decimal code point), itself percent-encoded. Any length, in
// linear time.
QString urlEncode(const QString &value);
