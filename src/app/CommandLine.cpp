#include "app/CommandLine.h"

namespace CommandLine {

QString text(const QStringList &arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool isDebug(const QString &argumentText)
{
    return argumentText == QLatin1String("/debug");
}

} // namespace CommandLine
