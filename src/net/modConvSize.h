#pragma once

#include <QString>

// Puts (width - length) copies of fill in front of a shorter text; an empty
// fill stands for one space. Longer texts come back unchanged.
QString PadLeft(const QString &text, int width, const QString &fill);
