// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the body of the catalogue update reply for a folder of scripts, so
// the update server can serve the shipped catalogue as it is.
#include "catalogue/UpdateFile.h"
#include "catalogue/UpdateStaging.h"
#include "cli/StandardOutput.h"
#include "settings/ProgramVersion.h"
#include "text/TextFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kUsageError = 2;

int usageError(QString message)
{
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    std::fprintf(stderr, "quillmere-catalog: %s (see --help)\n", qUtf8Printable(message));
    return kUsageError;
}

int run(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmere-catalog"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion::number()));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the catalogue update reply body for the automatic*.xml and manual*.xml\n"
        "scripts of a folder: for each script, a line feed pair, \"###\", the file name,\n"
        "\",\", the size in bytes, a line feed and the script text."));
    // Its own help and version options: Qt's would offer --help-all, which
    // lists Qt's own options this program does not take, and would end a
    // usage error with 1, which the program keeps for a failed write.
    const QCommandLineOption helpOption(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this text."));
    const QCommandLineOption versionOption(
        { QStringLiteral("v"), QStringLiteral("version") }, QStringLiteral("Show the version."));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addPositionalArgument(
        QStringLiteral("folder"), QStringLiteral("The folder that holds the scripts."));
    const QCommandLineOption outputOption({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("Write the body to <file> instead of standard output."),
        QStringLiteral("file"));
    parser.addOption(outputOption);
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::fputs(ProgramVersion::text("quillmere-catalog").constData(), stdout);
        return 0;
    }

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1)
        return usageError(QStringLiteral("give exactly one scripts folder"));
    const QString folder = arguments.first();
    if (!QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "quillmere-catalog: not a folder: %s\n", qPrintable(folder));
        return 1;
    }

    // A program folder's scripts may hold an update killed halfway; what
    // is published is the whole old catalogue or the whole new one.
    finishInterruptedUpdate(folder);
    QStringList skipped;
    QStringList cannotRun;
    const QByteArray body = buildUpdateBody(folder, &skipped, &cannotRun);
    for (const QString &name : skipped)
        std::fprintf(stderr, "quillmere-catalog: skipped %s (it would not arrive unchanged)\n",
            qPrintable(name));
    for (const QString &note : cannotRun)
        std::fprintf(stderr, "quillmere-catalog: kept %s\n", qUtf8Printable(note));

    if (parser.isSet(outputOption)) {
        QString error;
        if (!writeFileBytes(parser.value(outputOption), body, &error)) {
            std::fprintf(stderr, "quillmere-catalog: cannot write %s: %s\n",
                qPrintable(parser.value(outputOption)), qPrintable(error));
            return 1;
        }
        return 0;
    }
    // Whether it all arrived is asked once the program ends.
    std::fwrite(body.constData(), 1, size_t(body.size()), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return checkedExitStatus(run(argc, argv), "quillmere-catalog");
}
