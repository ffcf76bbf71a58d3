// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ReadyPage.h"

namespace {
QString readyText(ScriptKind kind)
{
    return QStringLiteral("The wizard is now ready to ")
        + (kind == ScriptKind::Manual ? QStringLiteral("manually")
                                      : QStringLiteral("automatically"))
        + QStringLiteral(" submit your feed to the selected online directories and search "
                         "engines. Please note that this process may take a few minutes. It is "
                         "recommended that you are patient throughout the submission process.");
}
} // namespace

ReadyPage::ReadyPage(ScriptKind kind, QWidget *parent)
    : MessagePage(
        { readyText(kind), QStringLiteral("Click 'Next' to submit your RSS feed ..") }, parent)
{ }
