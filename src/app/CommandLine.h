#pragma once

#include <QString>
#include <QStringList>

namespace CommandLine {
// The argument text: every argument after the program name, joined by single spaces.
QString text(const QStringList &arguments);
// True only when the whole argument text is exactly "/debug" (case-sensitive).
bool isDebug(const QString &argumentText);
} // namespace CommandLine
