// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "ui/MessagePage.h"

class QPushButton;

// The submission run is over: submit another feed the same way, or go back
// to the menu.
class SubmissionFinishedPage : public MessagePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubmissionFinishedPage)
public:
    explicit SubmissionFinishedPage(QWidget *parent);

    // The kind of the submission being prepared or run.
    void setSubmissionKind(ScriptKind kind) { m_kind = kind; }

    Buttons buttonsOnEntry() const override { return Buttons::Finishing; }

protected:
    void onEnter() override;

private:
    ScriptKind m_kind = ScriptKind::Automatic;
    QPushButton *m_submitAnother = nullptr;
};
