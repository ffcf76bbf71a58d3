// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the body of the catalogue update reply for a folder of scripts, so
// the update server can serve the shipped catalogue as it is.
#include "catalogue/UpdateFile.h"
#include "catalogue/UpdateStaging.h"
#include "cli/StandardOutput.h"
#include "settings/ProgramVersion.h"
#include "settings/Translations.h"
#include "text/TextFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kUsageError = 2;

QString text(const char *source)
{
    return QCoreApplication::translate("CatalogCommand", source);
}

// "quillmere-catalog: " and the message, on standard error.
void complain(const QString &message)
{
    std::fprintf(stderr, "quillmere-catalog: %s\n", qUtf8Printable(message));
}

int usageError(QString message)
{
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    complain(text(QT_TRANSLATE_NOOP("CatalogCommand", "%1 (see --help)")).arg(message));
    return kUsageError;
}

int run(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmere-catalog"));
    Translations::install({ QStringLiteral("quillmere-submit") });
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion::number()));

    QCommandLineParser parser;
    parser.setApplicationDescription(text(QT_TRANSLATE_NOOP("CatalogCommand",
        "Writes the catalogue update reply body for the automatic*.xml and manual*.xml\n"
        "scripts of a folder: for each script, a line feed pair, \"###\", the file name,\n"
        "\",\", the size in bytes, a line feed and the script text.")));
    // Its own help and version options: Qt's would offer --help-all, which
    // lists Qt's own options this program does not take, and would end a
    // usage error with 1, which the program keeps for a failed write.
    const QCommandLineOption helpOption({ QStringLiteral("h"), QStringLiteral("help") },
        text(QT_TRANSLATE_NOOP("CatalogCommand", "Show this text.")));
    const QCommandLineOption versionOption({ QStringLiteral("v"), QStringLiteral("version") },
        text(QT_TRANSLATE_NOOP("CatalogCommand", "Show the version.")));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addPositionalArgument(QStringLiteral("folder"),
        text(QT_TRANSLATE_NOOP("CatalogCommand", "The folder that holds the scripts.")));
    const QCommandLineOption outputOption({ QStringLiteral("o"), QStringLiteral("output") },
        text(QT_TRANSLATE_NOOP(
            "CatalogCommand", "Write the body to <file> instead of standard output.")),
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
        return usageError(
            text(QT_TRANSLATE_NOOP("CatalogCommand", "give exactly one scripts folder")));
    const QString folder = arguments.first();
    if (!QFileInfo(folder).isDir()) {
        complain(text(QT_TRANSLATE_NOOP("CatalogCommand", "not a folder: %1")).arg(folder));
        return 1;
    }

    // A program folder's scripts may hold an update killed halfway; what
    // is published is the whole old catalogue or the whole new one.
    finishInterruptedUpdate(folder);
    QStringList skipped;
    QList<TranslatableText> cannotRun;
    const QByteArray body = buildUpdateBody(folder, &skipped, &cannotRun);
    for (const QString &name : skipped)
        complain(
            text(QT_TRANSLATE_NOOP("CatalogCommand", "skipped %1 (it would not arrive unchanged)"))
                .arg(name));
    for (const TranslatableText &note : cannotRun)
        complain(text(QT_TRANSLATE_NOOP("CatalogCommand", "kept %1")).arg(note.translated()));

    if (parser.isSet(outputOption)) {
        QString error;
        if (!writeFileBytes(parser.value(outputOption), body, &error)) {
            complain(text(QT_TRANSLATE_NOOP("CatalogCommand", "cannot write %1: %2"))
                         .arg(parser.value(outputOption), error));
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
