/*
 * Picks a mode's adverb by exact, case-sensitive match, so "Manual" gives "automatically".
 */
#include "app/modAdjective.h"

QString GetAdjective(const QString &mode)
{
    return mode == QLatin1String("manual") ? QStringLiteral("manually")
                                           : QStringLiteral("automatically");
}
