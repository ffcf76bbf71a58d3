// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/FieldValidation.h"
#include "ui/WizardPage.h"

#include <QVector>
#include <QWidget>
#include <functional>

// What every wizard page tells the window: how the buttons stand when it is
// entered, what to do on entering, which fields must be checked before Next
// leaves it, where the focus goes and which of its next pages Next leads to.
// The window asks these of whichever page is shown; it never asks which page
// that is.
class PageWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageWidget)
public:
    // How the Back / Next / Cancel row stands once the page is entered.
    enum class Buttons {
        AsArrived, // as Next or Back left them
        FirstPage, // Back disabled
        AwaitingChoice, // Next disabled until the user picks something
        AwaitingWork, // Back and Next disabled while an engine works
        Finishing, // Next reads "Finish", Back and Cancel disabled
        FinishingOrBack, // Next reads "Finish", Cancel disabled, Back leads on
    };

    explicit PageWidget(QWidget *parent = nullptr);

    WizardPage pageId() const { return m_pageId; }
    void setPageId(WizardPage page) { m_pageId = page; }

    virtual Buttons buttonsOnEntry() const { return Buttons::AsArrived; }
    // Runs the page's own entry actions, then tells the work (entered()).
    void enter();
    // The page's required fields, checked in this order before Next leaves it.
    virtual QVector<FieldCheck> fieldChecks() const { return {}; }
    // Runs once the fields pass, before Next leaves the page; false keeps the
    // page (the action has told the user why).
    void setLeaveAction(std::function<bool()> action) { m_leaveAction = std::move(action); }
    bool runLeaveAction() const { return !m_leaveAction || m_leaveAction(); }
    // Focus requests on hidden or disabled widgets are ignored by Qt, so this
    // is harmless before the window shows.
    virtual void focusFirstField() { setFocus(); }
    // Which of the step table's next pages Next leads to.
    virtual int nextBranch() const { return 0; }

signals:
    void entered();
    // The user asked to go on from inside a field (Enter in a multi-line box).
    void nextRequested();
    // A button of the page starts the wizard over at page.
    void restartRequested(WizardPage page);

protected:
    virtual void onEnter() { }

private:
    WizardPage m_pageId = WizardPage::End;
    std::function<bool()> m_leaveAction;
};
