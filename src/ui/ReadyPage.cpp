// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ReadyPage.h"

namespace {
// Whole sentences, so a translation may put the manner anywhere.
QString readyText(ScriptKind kind)
{
    return kind == ScriptKind::Manual
        ? ReadyPage::tr("The wizard is now ready to manually submit your feed to the selected "
                        "online directories and search engines. Please note that this process "
                        "may take a few minutes. It is recommended that you are patient "
                        "throughout the submission process.")
        : ReadyPage::tr("The wizard is now ready to automatically submit your feed to the "
                        "selected online directories and search engines. Please note that this "
                        "process may take a few minutes. It is recommended that you are patient "
                        "throughout the submission process.");
}
} // namespace

ReadyPage::ReadyPage(ScriptKind kind, QWidget *parent)
    : MessagePage({ readyText(kind), tr("Click 'Next' to submit your RSS feed ..") }, parent)
{ }
