#include "http/ContentLength.h"

#include <limits>

int parseContentLength(const QString &value)
{
    const QString digits = value.trimmed();
    if (digits.isEmpty())
        return -1;
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
        if (number > std::numeric_limits<int>::max())
            number = std::numeric_limits<int>::max(); // stays capped however many digits follow
    }
    return int(number);
}
