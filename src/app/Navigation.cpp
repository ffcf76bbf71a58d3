/*
 * Moves the wizard between its numbered pages. The button handlers pick a new CurrentStep and
 * reset the button row, then LoadStep runs the page's entry actions, shows the page, sets the
 * focus and records it in LastStep. Next has to pass ValidateStep first, Back does not. Button
 * states and captions outlive a page change, so a handler that leaves a page must undo what that
 * page's entry set.
 */
#include "app/Seams.h"
#include "app/Tag.h"
#include "app/Validation.h"
#include "app/frmWizard.h"
#include "app/modAdjective.h"
#include "scripts/modLoadScripts.h"
#include "scripts/modRemoveScripts.h"
#include "scripts/modSaveNewScript.h"
#include "settings/modGetValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kExitQuestion = QStringLiteral("This will close the wizard, are you sure?");
const QString kNextCaption = QStringLiteral("&Next >");
const QString kFinishCaption = QStringLiteral("&Finish");
} // namespace

// Expects CurrentStep and the default button states to be set already: the entry actions below
// switch buttons off and must have the last word. Going from 20 to 21, LoadNextStep enables Back
// and case 21 then disables it.
void frmWizard::LoadStep()
{
    Label23->setText(QString::number(CurrentStep));
    Label23->adjustSize();
    Command1[2]->setEnabled(true);

    m_enteringPage = true;
    switch (CurrentStep) {
    case 0:
        Command1[0]->setEnabled(false);
        break;
    case 10:
        LoadCombo(Combo1);
        // The stored address only fills an empty box, so text already typed survives a return to
        // this page.
        if (Text1->text().isEmpty())
            Text1->setText(GetValue(QStringLiteral("Email")));
        break;
    case 11:
        // Ticking an unticked box fires Check1_Click, which loads the list too. A box already
        // ticked sends no signal, so the load below is still needed.
        Check1->setChecked(true);
        SubmitMode = QStringLiteral("automatic");
        LoadScripts(QStringLiteral("automatic"), ListView1, false, false, false, false);
        break;
    case 20:
        // LastStep still names the page being left. The list is filled when coming from the menu,
        // but coming back from page 22 keeps the entered address.
        if (LastStep == 0)
            LoadCombo(Combo2);
        break;
    case 21:
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
        Label18[0]->setText(QStringLiteral("Connecting to feed .."));
        Label18[1]->clear();
        ProgressBar1->setValue(0);
        setTag(ProgressBar1, QString());
        StartFeedDownload();
        break;
    case 25:
        SubmitMode = QStringLiteral("manual");
        LoadScripts(QStringLiteral("manual"), ListView3, false, false, false, false);
        break;
    case 30:
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
        Label18[3]->setText(QStringLiteral("Connecting to the '") + windowTitle()
            + QStringLiteral(" Update' server .."));
        Label18[2]->clear();
        ProgressBar2->setValue(0);
        StartCatalogUpdate();
        break;
    case 31:
    case 41:
        if (CurrentStep == 41)
            Command3[0]->setText(
                QStringLiteral("&Submit another feed ") + GetAdjective(SubmitMode));
        // Next becomes Finish: pressing it adds one to the step, and 32 or 42 ends the program.
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(true);
        Command1[1]->setText(kFinishCaption);
        Command1[2]->setEnabled(false);
        break;
    case 40:
        StoreEntries();
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
        StartSubmitRun();
        break;
    case 62:
        // Saving happens on entry. Back is disabled below, as stepping back and pressing Next
        // again would save a second time.
        SaveNewScript(
            Option3[0]->isChecked(), Text3[2]->text(), Text3[0]->text(), Text3[1]->text());
        Command1[0]->setEnabled(false);
        Command1[1]->setText(kFinishCaption);
        Command1[2]->setEnabled(false);
        break;
    case 70:
        // Next stays off until the user ticks an entry; check changes during the fill are ignored
        // because m_enteringPage is set.
        Command1[1]->setEnabled(false);
        LoadScripts(QStringLiteral("automatic"), ListView4, false, false, false, true);
        break;
    case 71: {
        // Acts on the list as page 70 left it, so ListView4 must not be reloaded before this call.
        const qint16 removed = RemoveScripts(ListView4);
        Label40->setText(QString::number(removed)
            + QStringLiteral(" directories successfully removed from listing."));
        Command1[0]->setEnabled(false);
        Command1[1]->setText(kFinishCaption);
        Command1[2]->setEnabled(false);
        break;
    }
    // These numbers lie one past the closing pages 31, 41, 62 and 71. They have no page to show,
    // so this leaves before DisplayStep, clearing the flag itself.
    case 32:
    case 42:
    case 63:
    case 72:
        m_enteringPage = false;
        EndProgram::now();
        return;
    default:
        break;
    }
    m_enteringPage = false;

    // The page has to be visible before it can take the focus. LastStep changes last because the
    // entry actions above compare it with the page being left.
    DisplayStep();
    SetFocusStep();
    LastStep = CurrentStep;
}

void frmWizard::DisplayStep()
{
    // Page numbers have gaps; value() gives null for a missing one without adding it to the map. A
    // page numbered above 100 would never be shown or hidden here.
    for (int index = 0; index <= 100; ++index) {
        QWidget *page = Frame.value(index);
        if (!page)
            continue;
        if (index == CurrentStep) {
            page->show();
            page->raise();
        } else {
            page->hide();
        }
    }
}

// Runs after a page is shown and also when validation fails, to put the user back at the page's
// main field.
void frmWizard::SetFocusStep()
{
    // Focus requests on hidden or disabled widgets are silently ignored by Qt.
    switch (CurrentStep) {
    case 0:
        for (QRadioButton *option : Option1) {
            if (option->isChecked())
                option->setFocus();
        }
        break;
    case 10:
        Text1->setFocus();
        break;
    case 11:
        ListView1->setFocus();
        break;
    case 20:
        Combo2->setFocus();
        break;
    case 22:
        Text2[0]->setFocus();
        break;
    case 23:
        Text2[3]->setFocus();
        break;
    case 24:
        Text2[4]->setFocus();
        break;
    case 25:
        ListView3->setFocus();
        break;
    default:
        // Pages without a case of their own focus the page widget itself.
        if (QWidget *page = Frame.value(CurrentStep))
            page->setFocus();
        break;
    }
}

void frmWizard::Command1_Click(int index)
{
    switch (index) {
    case 0:
        LoadPreviousStep();
        break;
    case 1:
        LoadNextStep();
        break;
    case 2:
        // The menu page and debug mode quit without the question.
        if (CurrentStep == 0 || IsDebugMode()) {
            EndProgram::now();
            return;
        }
        if (MessageBox::ask(this, kExitQuestion) == MessageBox::Answer::Yes)
            EndProgram::now();
        break;
    default:
        break;
    }
}

void frmWizard::LoadNextStep()
{
    // A failed check keeps the page; ValidateStep has already shown the problems.
    if (!ValidateStep()) {
        SetFocusStep();
        return;
    }

    if (CurrentStep == 0) {
        // With no option ticked CurrentStep stays 0 and the menu is simply loaded again.
        if (Option1[0]->isChecked())
            CurrentStep = 10;
        else if (Option1[1]->isChecked())
            CurrentStep = 20;
        else if (Option1[2]->isChecked())
            CurrentStep = 50;
    } else if (CurrentStep == 12 || CurrentStep == 26) {
        // The automatic pages (10 to 12) and the manual ones (20 to 26) meet here at the
        // submission run.
        CurrentStep = 40;
    } else if (CurrentStep == 20 && tagOf(Combo2).isEmpty()) {
        // The address was downloaded and has not changed since: skip the download page.
        CurrentStep = 22;
    } else if (CurrentStep == 50) {
        if (Option2[0]->isChecked())
            CurrentStep = 60;
        else if (Option2[1]->isChecked())
            CurrentStep = 70;
        else if (Option2[2]->isChecked())
            CurrentStep = 30;
    } else if (CurrentStep == 60) {
        // Page 61 serves both script kinds, so its labels are set before it is shown. POST data
        // applies to the manual kind only; its label and box are hidden for the other.
        if (Option3[0]->isChecked()) {
            Label33[0]->setText(QStringLiteral("RPC Location:"));
            Label36->setText(QStringLiteral("Automatic Submission Script Setup"));
        } else {
            Label33[0]->setText(QStringLiteral("Form Location:"));
            Label33[1]->setText(QStringLiteral("POST Data:"));
            Label36->setText(QStringLiteral("Manual Submission Script Setup"));
        }
        const bool manual = Option3[1]->isChecked();
        Label33[1]->setVisible(manual);
        Text3[1]->setVisible(manual);
        // The accessible name follows the label without its colon: "Form Location:" becomes "Form
        // Location".
        Text3[0]->setAccessibleName(LabelName(Label33[0]->text()));
        CurrentStep = 61;
    } else {
        ++CurrentStep;
    }

    // Must precede LoadStep, whose entry actions may disable Back again.
    Command1[0]->setEnabled(true);
    LoadStep();
}

void frmWizard::LoadPreviousStep()
{
    switch (CurrentStep) {
    case 10:
    case 20:
    case 50:
        CurrentStep = 0;
        break;
    case 30:
    case 60:
    case 70:
        CurrentStep = 50;
        break;
    // Skips download page 21, which would otherwise start fetching again.
    case 22:
        CurrentStep = 20;
        break;
    default:
        --CurrentStep;
        break;
    }
    if (CurrentStep == 0)
        Command1[0]->setEnabled(false);
    // Next may be off because no directory was ticked on the page being left; the earlier page
    // must not inherit that.
    Command1[1]->setEnabled(true);
    LoadStep();
}

void frmWizard::Command3_Click(int index)
{
    switch (index) {
    case 0:
        // Returns to the first page of the mode just used, which page 11 or 25 stored in
        // SubmitMode.
        CurrentStep = SubmitMode == QLatin1String("automatic") ? 10 : 20;
        break;
    case 1:
    case 2:
    case 4:
    case 7:
        CurrentStep = 0;
        break;
    case 3:
        ShowPreview(false);
        // Closing the preview changes no page, so the reset below is skipped.
        return;
    case 5:
        for (QLineEdit *box : Text3)
            box->clear();
        Option3[0]->setChecked(true);
        CurrentStep = 60;
        break;
    case 6:
        Option4[0]->setChecked(true);
        LoadScripts(QStringLiteral("automatic"), ListView4, false, false, true, true);
        CurrentStep = 70;
        break;
    default:
        return;
    }

    // Clears what a finished task left behind. LoadStep never restores the Next caption, so
    // without this Finish would stay on the button. It must come before LoadStep, which disables
    // Back on page 0 and Next on page 70.
    ListView2->clear();
    Command1[0]->setEnabled(true);
    Command1[1]->setEnabled(true);
    Command1[1]->setText(kNextCaption);
    SubmitIndex = 0;
    LoadStep();
}

// The reload ticks every entry again (or empties the list): Next follows, so it
// is never disabled beside ticked entries or enabled beside none.
void frmWizard::Check1_Click()
{
    LoadScripts(QStringLiteral("automatic"), ListView1, false, !Check1->isChecked(), true, false);
    ListView_ItemCheck(ListView1);
}

void frmWizard::Check2_Click()
{
    LoadScripts(QStringLiteral("manual"), ListView3, false, !Check2->isChecked(), true, false);
    ListView_ItemCheck(ListView3);
}

void frmWizard::Combo2_Change()
{
    // A non-empty tag marks the address as changed: LoadNextStep then goes through download page
    // 21 instead of straight to 22.
    setTag(Combo2, QStringLiteral("1"));
}

void frmWizard::Combo2_Click()
{
    // Picking the entry already shown leaves the text unchanged but still counts as a change, so
    // the feed is downloaded again.
    setTag(Combo2, QStringLiteral("1"));
}

void frmWizard::Label3_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    Option1[index]->setChecked(true);
    Option1[index]->setFocus();
}

void frmWizard::Label32_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    Option2[index]->setChecked(true);
    Option2[index]->setFocus();
}

void frmWizard::Option4_Click(int index)
{
    LoadScripts(index == 1 ? QStringLiteral("manual") : QStringLiteral("automatic"), ListView4,
        false, false, true, true);
    // Comes after the load, so that a check change raised by the fill cannot leave Next enabled.
    Command1[1]->setEnabled(false);
}

void frmWizard::Text1_GotFocus()
{
    Text1->selectAll();
}

void frmWizard::Text2_GotFocus(int index)
{
    if (index < 0 || index > 5)
        return;
    // The boxes are of two classes; the cast yields null for the multi-line ones.
    if (auto *line = qobject_cast<QLineEdit *>(Text2[index]))
        line->selectAll();
    else
        static_cast<QPlainTextEdit *>(Text2[index])->selectAll();
}

void frmWizard::Text3_GotFocus(int index)
{
    if (index >= 0 && index < 3)
        Text3[index]->selectAll();
}
