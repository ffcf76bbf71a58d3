// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/NewScriptKindPage.h"

namespace {
// The options in the order shown.
enum Option { AutomaticOption, ManualOption };
} // namespace

NewScriptKindPage::NewScriptKindPage(QWidget *parent)
    : OptionsPage(tr("You can add a new automatic or manual submission script using this part "
                     "of the wizard. Be warned that it is only recommended for advanced users. "
                     "The automatic submission script links to the ping RPC address, while the "
                     "manual submission script links to the method statement within the html "
                     "<post> command."),
        { { QStringLiteral("automaticScriptOption"), tr("&Automatic submission script"),
              QString() },
            { QStringLiteral("manualScriptOption"), tr("&Manual submission script"), QString() } },
        parent)
{ }

ScriptKind NewScriptKindPage::kind() const
{
    return chosenIndex() == ManualOption ? ScriptKind::Manual : ScriptKind::Automatic;
}

void NewScriptKindPage::choose(ScriptKind kind)
{
    chooseIndex(kind == ScriptKind::Manual ? ManualOption : AutomaticOption);
}
