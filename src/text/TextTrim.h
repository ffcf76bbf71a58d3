#pragma once

#include <QString>

// Removes spaces, CR and LF from both ends; tabs and everything else stay.
QString trimSpace(const QString &text);
