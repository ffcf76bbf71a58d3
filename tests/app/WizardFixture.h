#pragma once

#include "app/Seams.h"
#include "app/Tag.h"
#include "app/frmWizard.h"
#include "settings/modGetValue.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

// Answers the window's message boxes and records them and every request to end
// the program, so no test waits on a modal or ends the test process. The
// window's files (scripts, settings.dat) go to a fresh temporary program
// folder, never beside the test binary.
struct SeamRecorder
{
    TempProgramFolder folder;
    QStringList questions;
    QStringList notices;
    int endCalls = 0;
    MessageBox::Answer answer = MessageBox::Answer::No;

    SeamRecorder()
    {
        MessageBox::setTestHandler([this](const QString &text, bool question) {
            (question ? questions : notices).append(text);
            return question ? answer : MessageBox::Answer::Ok;
        });
        EndProgram::setTestHandler([this] { ++endCalls; });
        FileDialog::setTestHandler([](const QString &) { return QString(); });
    }
    ~SeamRecorder()
    {
        MessageBox::setTestHandler({});
        EndProgram::setTestHandler({});
        FileDialog::setTestHandler({});
    }
};

template <typename T = QWidget> T *control(frmWizard &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

inline void clickButton(frmWizard &w, const char *name)
{
    QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton);
}

inline void next(frmWizard &w)
{
    clickButton(w, "Command1(1)");
}

inline int visiblePage(frmWizard &w)
{
    int shown = -1;
    for (auto it = w.Frame.cbegin(); it != w.Frame.cend(); ++it) {
        if (!it.value()->isHidden()) {
            if (shown != -1)
                return -2; // more than one page visible
            shown = it.key();
        }
    }
    return shown;
}

// Fills the checked fields of page with values that pass.
inline void fillValid(frmWizard &w, int page)
{
    switch (page) {
    case 10:
        w.Text1->setText(QStringLiteral("me@example.com"));
        w.Combo1->setEditText(QStringLiteral("http://127.0.0.1:1/site.rss"));
        break;
    case 20:
        w.Combo2->setEditText(QStringLiteral("http://127.0.0.1:1/site.rss"));
        break;
    case 22:
        w.SetText2Text(0, QStringLiteral("Ann Author"));
        w.SetText2Text(1, QStringLiteral("ann@example.com"));
        break;
    case 23:
        w.SetText2Text(3, QStringLiteral("Ann's feed"));
        w.SetText2Text(2, QStringLiteral("http://127.0.0.1:1/site.rss"));
        break;
    case 24:
        w.SetText2Text(4, QStringLiteral("Notes on feeds"));
        break;
    case 61:
        w.Text3[2]->setText(QStringLiteral("Example Directory"));
        w.Text3[0]->setText(QStringLiteral("http://127.0.0.1:1/rpc"));
        break;
    default:
        break;
    }
}

// Brings the wizard to page by clicking through it as a user would, filling
// valid fields where a page checks them. Pages whose work is done elsewhere
// (downloads, the submission run) are passed the way that work passes them.
inline void reach(frmWizard &w, int page)
{
    auto choose = [&](const char *option) { control<QRadioButton>(w, option)->setChecked(true); };
    switch (page) {
    case 0:
        return;
    case 10:
        choose("Option1(0)");
        next(w);
        return;
    case 11:
        reach(w, 10);
        fillValid(w, 10);
        next(w);
        return;
    case 12:
    case 40:
    case 41:
        reach(w, 11);
        next(w);
        if (page == 12)
            return;
        next(w);
        if (page == 40)
            return;
        w.Command1[1]->setEnabled(true); // the run has ended
        next(w);
        return;
    case 20:
        choose("Option1(1)");
        next(w);
        return;
    case 21:
        reach(w, 20);
        fillValid(w, 20);
        next(w);
        return;
    case 22:
        reach(w, 20);
        fillValid(w, 20);
        setTag(w.Combo2, QString()); // the address was downloaded
        next(w);
        return;
    case 23:
        reach(w, 22);
        fillValid(w, 22);
        next(w);
        return;
    case 24:
        reach(w, 23);
        fillValid(w, 23);
        next(w);
        return;
    case 25:
    case 26:
        reach(w, 24);
        fillValid(w, 24);
        next(w);
        if (page == 26)
            next(w);
        return;
    case 50:
        choose("Option1(2)");
        next(w);
        return;
    case 30:
    case 31:
        reach(w, 50);
        choose("Option2(2)");
        // The update starts for real: a closed loopback port, never an outside host.
        SetValue(QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:1"));
        next(w);
        if (page == 31)
            w.LoadNextStep(); // the update has been processed
        return;
    case 60:
    case 61:
    case 62:
        reach(w, 50);
        choose("Option2(0)");
        next(w);
        if (page == 60)
            return;
        next(w);
        if (page == 61)
            return;
        fillValid(w, 61);
        next(w);
        return;
    case 70:
    case 71: {
        reach(w, 50);
        choose("Option2(1)");
        next(w);
        if (page == 70)
            return;
        auto *item = new QListWidgetItem(QStringLiteral("Example Directory"), w.ListView4);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        next(w);
        return;
    }
    default:
        qWarning("no route to page %d", page);
    }
}

inline std::unique_ptr<frmWizard> shownWizard(const QString &commandLine = {})
{
    auto w = std::make_unique<frmWizard>(commandLine);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("window not exposed");
    return w;
}

// A shown window that also holds the keyboard focus, for tests that type keys.
inline std::unique_ptr<frmWizard> activeWizard()
{
    auto w = shownWizard();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    return w;
}
