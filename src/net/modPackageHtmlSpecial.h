#pragma once

#include <QString>

// The host of an address: the text after "://" up to the first "/", without
// the port unless keepPort, and without user information before an "@".
QString ExtractHost(const QString &address, bool keepPort);

// Percent-encodes a form value from its single-byte codes: letters and digits
// stay, everything else (space included) becomes %XX; an apostrophe is sent
// as a grave accent. A value longer than 32,767 characters gives "".
QString UrlEncode(const QString &value);
