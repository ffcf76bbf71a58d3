/*
 * Left-pads short text by repetition: "A" with width 2 and fill "0" gives "0A".
 */
#include "net/modConvSize.h"

QString PadLeft(const QString &text, int width, const QString &fill)
{
    if (text.size() >= width)
        return text;
    const QString unit = fill.isEmpty() ? QStringLiteral(" ") : fill;
    return unit.repeated(width - text.size()) + text;
}
