// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QCoreApplication>

namespace CommandLine {

QString text(const QStringList &arguments)
{
    // A list holding just the program name, or nothing at all, gives an empty string.
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool isDebug(const QString &argumentText)
{
    // The joined text is compared as a whole, so "/debug" followed by a second argument does not
    // turn debug mode on.
    return argumentText == QLatin1String("/debug");
}

Request request(const QStringList &arguments)
{
    // Starts at 1 to pass over the program name and returns at the first match: "--version --help"
    // gives Version. Unknown arguments are skipped without an error, so "/debug --help" still
    // gives Help.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return Request::Help;
        if (argument == QLatin1String("--version"))
            return Request::Version;
    }
    return Request::Window;
}

QString helpText()
{
    return QCoreApplication::translate("CommandLine",
        "Usage: quillmere [/debug]\n"
        "A wizard that submits the address of a web feed to online feed directories\n"
        "and search engines and tells, per directory, what happened.\n"
        "\n"
        "  /debug        start in debug mode: the page number is shown and Cancel\n"
        "                quits without asking\n"
        "  -h, --help    show this text\n"
        "  --version     show the version\n"
        "\n"
        "quillmere-submit does the same work without a window.\n");
}

} // namespace CommandLine
