#pragma once

#include <QString>

// Percent-encodes a form value from its single-byte codes: letters and digits
// stay, everything else (space included) becomes %XX; an apostrophe is sent
// as a grave accent. A value longer than 32,767 characters gives "".
QString urlEncode(const QString &value);
