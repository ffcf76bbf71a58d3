#pragma once

#include <QString>

// The value of a "Content-Length" header as a progress bar can hold it:
// -1 when it is missing or not a plain decimal number, values beyond the
// range of an int capped to its maximum.
int parseContentLength(const QString &value);
