// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "ui/MessagePage.h"

// The last page before a submission run: what Next is about to do.
class ReadyPage : public MessagePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadyPage)
public:
    ReadyPage(ScriptKind kind, QWidget *parent);
};
