// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/IndexNowKeyCommand.h"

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
    if (address.isEmpty()) {
        std::printf("Publish a file named %s.txt that holds the key at the root of your "
                    "site, so that https://your.site/%s.txt answers with the key.\n",
            qUtf8Printable(key), qUtf8Printable(key));
    } else {
        std::printf("Publish a file that holds the key at %s.\n", qUtf8Printable(oneLine(address)));
    }

    if (options.noSave) {
        std::printf("Not saved: give it as --indexnow-key %s.\n", qUtf8Printable(key));
        return 0;
    }
    const QString settingsProblem = files.settingsProblem();
    if (!settingsProblem.isEmpty()) {
        std::fprintf(stderr, "quillmere-submit: %s\n", qUtf8Printable(settingsProblem));
        return 1;
    }
    Settings settings(files.settingsFile);
    const QString current = settings.value(SettingsKey::IndexNowKey);
    if (!current.isEmpty()) {
        std::printf("Not saved: the %s setting in %s holds a key already; replace it there "
                    "once the new file is published.\n",
            qUtf8Printable(SettingsKey::IndexNowKey), qUtf8Printable(settings.filePath()));
        return 0;
    }
    if (!settings.setValue(SettingsKey::IndexNowKey, key)) {
        std::fprintf(stderr, "quillmere-submit: the key could not be saved to %s: %s\n",
            qUtf8Printable(settings.filePath()), qUtf8Printable(settings.writeError()));
        return 1;
    }
    std::printf("Saved as the %s setting in %s.\n", qUtf8Printable(SettingsKey::IndexNowKey),
        qUtf8Printable(settings.filePath()));
    return 0;
}
