// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/IndexNowKeyCommand.h"

#include "cli/CommandText.h"
#include "cli/OneLine.h"
#include "settings/Settings.h"
#include "submit/IndexNowKey.h"

#include <cstdio>

int makeIndexNowKey(const CommandOptions &options, const ProgramFiles &files)
{
    const QString key = IndexNowKey::make();
    // The key alone on the first line, for scripts that take it from here.
    std::printf("%s\n", qUtf8Printable(key));
    const QString address
        = options.feedUrl.isEmpty() ? QString() : IndexNowKey::fileAddress(options.feedUrl, key);
    const auto say = [](const TranslatableText &text) {
        std::printf("%s\n", qUtf8Printable(text.translated()));
    };
    if (address.isEmpty()) {
        say(commandText(QT_TRANSLATE_NOOP("CommandLine",
                            "Publish a file named %1.txt that holds the key at the root of your "
                            "site, so that https://your.site/%1.txt answers with the key."),
            { key }));
    } else {
        say(commandText(
            QT_TRANSLATE_NOOP("CommandLine", "Publish a file that holds the key at %1."),
            { oneLine(address) }));
    }

    if (options.noSave) {
        say(commandText(
            QT_TRANSLATE_NOOP("CommandLine", "Not saved: give it as --indexnow-key %1."), { key }));
        return 0;
    }
    const TranslatableText settingsProblem = files.settingsProblem();
    if (!settingsProblem.isEmpty()) {
        printProblem(settingsProblem);
        return 1;
    }
    Settings settings(files.settingsFile);
    const QString current = settings.value(SettingsKey::IndexNowKey);
    if (!current.isEmpty()) {
        say(commandText(QT_TRANSLATE_NOOP("CommandLine",
                            "Not saved: the %1 setting in %2 holds a key already; replace it "
                            "there once the new file is published."),
            { SettingsKey::IndexNowKey, settings.filePath() }));
        return 0;
    }
    if (!settings.setValue(SettingsKey::IndexNowKey, key)) {
        printProblem(
            commandText(QT_TRANSLATE_NOOP("CommandLine", "the key could not be saved to %1: %2"),
                { settings.filePath(), settings.writeError() }));
        return 1;
    }
    say(commandText(QT_TRANSLATE_NOOP("CommandLine", "Saved as the %1 setting in %2."),
        { SettingsKey::IndexNowKey, settings.filePath() }));
    return 0;
}
