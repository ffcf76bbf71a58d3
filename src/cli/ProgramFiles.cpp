// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/ProgramFiles.h"

#include "cli/CommandText.h"

#include "catalogue/ScriptCatalogue.h"

#include <QFile>
#include <QFileInfo>

ProgramFiles::ProgramFiles(const QString &folder)
    : settingsFile(folder + QStringLiteral("/settings.dat"))
    , scriptsFolder(folder + QStringLiteral("/scripts"))
    , cacheFolder(folder + QStringLiteral("/Cache"))
    , indexNowRecordFile(folder + QStringLiteral("/indexnow.json"))
    , historyFile(folder + QStringLiteral("/history.sqlite"))
{ }

TranslatableText ProgramFiles::settingsProblem() const
{
    // Settings reads an unreadable file as an empty one; a deploy step must
    // not quietly run with the defaults instead of the settings it was given.
    const QFileInfo info(settingsFile);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 is not a file"), { settingsFile });
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return commandText(QT_TRANSLATE_NOOP("CommandLine", "cannot read %1: %2"),
            { settingsFile, file.errorString() });
    return {};
}

TranslatableText ProgramFiles::scriptsProblem() const
{
    const QString why = ScriptCatalogue(scriptsFolder).folderProblem();
    return why.isEmpty() ? TranslatableText()
                         : commandText(QT_TRANSLATE_NOOP("CommandLine",
                                           "the catalogue folder cannot be read (%1: %2)"),
                             { scriptsFolder, why });
}
