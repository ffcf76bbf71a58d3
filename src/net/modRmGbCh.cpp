/*
 * Peels single characters off both ends of a value until a full pass over the set removes nothing.
 */
#include "net/modRmGbCh.h"

#include <array>

QString StripGarbage(const QString &text)
{
    static const std::array<QChar, 9> set
        = { QLatin1Char('='), QLatin1Char(' '), QLatin1Char('\t'), QLatin1Char('\''),
              QLatin1Char('"'), QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char('!'), QChar(0) };
    const auto isQuote = [](QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); };

    QString out = text;
    // An end closes once it gives up a quote, so blanks inside the quotes survive: =" a" becomes "
    // a".
    bool startOpen = true;
    bool endOpen = true;
    bool removed = true;
    // The set is tried in fixed order, so " =x" loses its space in one pass and "=" in the next.
    while (removed) {
        removed = false;
        for (const QChar c : set) {
            if (startOpen && out.startsWith(c)) {
                out.remove(0, 1);
                removed = true;
                if (isQuote(c))
                    startOpen = false;
            }
            if (endOpen && out.endsWith(c)) {
                out.chop(1);
                removed = true;
                if (isQuote(c))
                    endOpen = false;
            }
        }
    }
    return out;
}
