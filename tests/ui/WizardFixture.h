// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/Settings.h"
#include "support/LoopbackServer.h"
#include "ui/Dialogs.h"
#include "ui/EndProgram.h"
#include "ui/PageWidget.h"
#include "ui/WizardPage.h"
#include "ui/WizardWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Answers the window's message boxes and records them and every request to end
// the program, so no test waits on a modal or ends the test process. The
// window's files (scripts, settings.dat, Cache) go to a fresh temporary
// program folder.
struct SeamRecorder
{
    QTemporaryDir folder;
    QStringList questions;
    QStringList notices;
    int endCalls = 0;
    MessageBox::Answer answer = MessageBox::Answer::No;
    QString saveFileAnswer; // what the save dialog returns; empty: cancelled
    QString proposedFileName; // the name the last save dialog started with

    SeamRecorder()
    {
        QDir(folder.path()).mkpath(QStringLiteral("scripts"));
        MessageBox::setTestHandler([this](const QString &text, bool question) {
            (question ? questions : notices).append(text);
            return question ? answer : MessageBox::Answer::Ok;
        });
        EndProgram::setTestHandler([this] { ++endCalls; });
        FileDialog::setTestHandler(
            FileDialog::Handler([this](const QString &, const QString &proposedName) {
                proposedFileName = proposedName;
                return saveFileAnswer;
            }));
    }
    ~SeamRecorder()
    {
        MessageBox::setTestHandler({});
        EndProgram::setTestHandler({});
        FileDialog::setTestHandler(FileDialog::Handler());
    }

    QString path() const { return folder.path(); }
    QString scripts() const { return folder.path() + QStringLiteral("/scripts"); }
    Settings settings() const { return Settings(folder.path() + QStringLiteral("/settings.dat")); }
    void writeScript(const QString &name, const QByteArray &bytes) const
    {
        QFile file(scripts() + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

// Failed comparisons of pages print the page number.
inline char *toString(WizardPage p)
{
    return qstrdup(QByteArray::number(int(p)).constData());
}

// The window builds each page on first use; a test may look at a control of
// a page it has not visited, which must then be as a fresh page shows it.
inline void buildAllPages(WizardWindow &w)
{
    for (WizardPage p : { WizardPage::TaskMenu, WizardPage::AutomaticFeed,
             WizardPage::AutomaticDirectories, WizardPage::AutomaticReady, WizardPage::ManualFeed,
             WizardPage::FeedDownload, WizardPage::AuthorDetails, WizardPage::FeedDetails,
             WizardPage::DescriptionDetails, WizardPage::ManualDirectories, WizardPage::ManualReady,
             WizardPage::CatalogueUpdate, WizardPage::UpdateFinished, WizardPage::SubmissionLog,
             WizardPage::SubmissionFinished, WizardPage::UpkeepMenu, WizardPage::NewScriptKind,
             WizardPage::NewScriptDetails, WizardPage::NewScriptSaved, WizardPage::RemoveScripts,
             WizardPage::ScriptsRemoved, WizardPage::IndexNowSetup, WizardPage::PastSubmissions })
        w.pageWidget(p);
}

template <typename T = QWidget> T *control(QWidget &w, const QString &name)
{
    T *found = w.findChild<T *>(name);
    if (!found) {
        if (auto *wizard = qobject_cast<WizardWindow *>(&w)) {
            buildAllPages(*wizard);
            found = w.findChild<T *>(name);
        }
    }
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

// Directory lists are read off the interface thread: a step that shows one
// is over once its list is in.
inline void waitForLists(QWidget &w)
{
    if (auto *wizard = qobject_cast<WizardWindow *>(&w)) {
        if (!QTest::qWaitFor([wizard] { return !wizard->isListingDirectories(); }, 30000))
            qWarning("a directory list was still being read after 30 s");
    }
}

// With QUILLMERE_SHOTS_DIR set, the window as the user sees it now, for a
// look by eye.
inline void saveShot(QWidget &w, const QString &name)
{
    const QString dir = qEnvironmentVariable("QUILLMERE_SHOTS_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline void clickButton(QWidget &w, const QString &name)
{
    QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton);
    waitForLists(w);
}

// Next on the automatic feed page reads the feed before it moves on: this
// waits for that reading to end, as a user would.
inline void next(WizardWindow &w)
{
    clickButton(w, QStringLiteral("nextButton"));
    if (w.currentPage() != WizardPage::AutomaticFeed)
        return;
    QTRY_VERIFY_WITH_TIMEOUT(w.currentPage() != WizardPage::AutomaticFeed
            || control<QPushButton>(w, QStringLiteral("nextButton"))->isEnabled(),
        20000);
    // The page it led to lists directories.
    waitForLists(w);
}

inline void back(WizardWindow &w)
{
    clickButton(w, QStringLiteral("backButton"));
}

// Pages are built on first use; asking for one builds it.
inline QWidget *page(WizardWindow &w, WizardPage p)
{
    return w.pageWidget(p);
}

// The number of the one visible page; -2 when more than one shows, -1 when none.
inline int visiblePage(WizardWindow &w)
{
    int shown = -1;
    const QList<PageWidget *> pages = w.findChildren<PageWidget *>();
    for (PageWidget *page : pages) {
        if (page->isHidden())
            continue;
        if (shown != -1)
            return -2;
        shown = int(page->pageId());
    }
    return shown;
}

inline void setText(QWidget &w, const QString &name, const QString &text)
{
    QWidget *box = control(w, name);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
}

inline QString textOf(QWidget &w, const QString &name)
{
    QWidget *box = control(w, name);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    if (auto *label = qobject_cast<QLabel *>(box))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(box))
        return button->text();
    return {};
}

inline void choose(WizardWindow &w, const char *option)
{
    control<QRadioButton>(w, QLatin1String(option))->setChecked(true);
    waitForLists(w);
}

// Fills the checked fields of page with values that pass.
inline void fillValid(WizardWindow &w, WizardPage p)
{
    switch (p) {
    case WizardPage::AutomaticFeed:
        setText(w, QStringLiteral("emailBox"), QStringLiteral("me@example.com"));
        setText(
            w, QStringLiteral("automaticFeedBox"), QStringLiteral("http://127.0.0.1:1/site.rss"));
        break;
    case WizardPage::ManualFeed:
        setText(w, QStringLiteral("manualFeedBox"), QStringLiteral("http://127.0.0.1:1/site.rss"));
        break;
    case WizardPage::AuthorDetails:
        setText(w, QStringLiteral("authorNameBox"), QStringLiteral("Ann Author"));
        setText(w, QStringLiteral("authorEmailBox"), QStringLiteral("ann@example.com"));
        break;
    case WizardPage::FeedDetails:
        setText(w, QStringLiteral("feedTitleBox"), QStringLiteral("Ann's feed"));
        setText(
            w, QStringLiteral("feedLocationBox"), QStringLiteral("http://127.0.0.1:1/site.rss"));
        break;
    case WizardPage::DescriptionDetails:
        setText(w, QStringLiteral("descriptionBox"), QStringLiteral("Notes on feeds"));
        break;
    case WizardPage::NewScriptDetails:
        setText(w, QStringLiteral("directoryNameBox"), QStringLiteral("Example Directory"));
        setText(w, QStringLiteral("locationBox"), QStringLiteral("http://127.0.0.1:1/rpc"));
        break;
    default:
        break;
    }
}

// Brings the wizard to page by clicking through it as a user would, filling
// valid fields where a page checks them. Pages whose work is done by an
// engine (downloads, the run) are passed the way that work passes them: the
// feed and update downloads are entered directly past their page, the run
// of an empty list ends by itself.
inline void reach(WizardWindow &w, SeamRecorder &seams, WizardPage p)
{
    using P = WizardPage;
    switch (p) {
    case P::TaskMenu:
        return;
    case P::AutomaticFeed:
        choose(w, "automaticTaskOption");
        next(w);
        return;
    case P::AutomaticDirectories:
        reach(w, seams, P::AutomaticFeed);
        fillValid(w, P::AutomaticFeed);
        // Nothing answers at the feed's address, so the list follows as soon
        // as the connection is refused.
        next(w);
        waitForLists(w);
        return;
    case P::AutomaticReady:
    case P::SubmissionLog:
    case P::SubmissionFinished:
        reach(w, seams, P::AutomaticDirectories);
        next(w);
        if (p == P::AutomaticReady)
            return;
        next(w);
        if (p == P::SubmissionLog)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(
            control<QPushButton>(w, QStringLiteral("nextButton"))->isEnabled(), 20000);
        next(w);
        return;
    case P::ManualFeed:
        choose(w, "manualTaskOption");
        next(w);
        return;
    case P::FeedDownload:
        reach(w, seams, P::ManualFeed);
        fillValid(w, P::ManualFeed);
        next(w);
        return;
    case P::AuthorDetails:
        reach(w, seams, P::ManualFeed);
        fillValid(w, P::ManualFeed);
        // as if the address had been downloaded
        w.enterPage(P::AuthorDetails);
        control<QPushButton>(w, QStringLiteral("backButton"))->setEnabled(true);
        return;
    case P::FeedDetails:
        reach(w, seams, P::AuthorDetails);
        fillValid(w, P::AuthorDetails);
        next(w);
        return;
    case P::DescriptionDetails:
        reach(w, seams, P::FeedDetails);
        fillValid(w, P::FeedDetails);
        next(w);
        return;
    case P::ManualDirectories:
    case P::ManualReady:
        reach(w, seams, P::DescriptionDetails);
        fillValid(w, P::DescriptionDetails);
        next(w);
        if (p == P::ManualReady)
            next(w);
        return;
    case P::UpkeepMenu:
        choose(w, "upkeepTaskOption");
        next(w);
        return;
    case P::CatalogueUpdate:
    case P::UpdateFinished:
        reach(w, seams, P::UpkeepMenu);
        choose(w, "updateCatalogueOption");
        // The update starts for real: a closed loopback port, never an outside host.
        seams.settings().setValue(QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:1"));
        if (p == P::UpdateFinished) {
            w.enterPage(P::UpdateFinished); // as if the update had been processed
            return;
        }
        next(w);
        return;
    case P::NewScriptKind:
    case P::NewScriptDetails:
    case P::NewScriptSaved:
        reach(w, seams, P::UpkeepMenu);
        choose(w, "addDirectoryOption");
        next(w);
        if (p == P::NewScriptKind)
            return;
        next(w);
        if (p == P::NewScriptDetails)
            return;
        fillValid(w, P::NewScriptDetails);
        next(w);
        return;
    case P::IndexNowSetup:
        reach(w, seams, P::UpkeepMenu);
        choose(w, "indexNowOption");
        next(w);
        return;
    case P::PastSubmissions:
        reach(w, seams, P::UpkeepMenu);
        choose(w, "historyOption");
        next(w);
        return;
    case P::RemoveScripts:
    case P::ScriptsRemoved: {
        seams.writeScript(QStringLiteral("automatic_example.xml"),
            "<script>\r\n    <name>Example Directory</name>\r\n    "
            "<location>http://127.0.0.1:1/rpc</location>\r\n</script>\r\n");
        reach(w, seams, P::UpkeepMenu);
        choose(w, "removeDirectoryOption");
        next(w);
        if (p == P::RemoveScripts)
            return;
        auto *list = control<QListView>(w, QStringLiteral("removeScriptList"));
        list->model()->setData(list->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        next(w);
        return;
    }
    default:
        qWarning("no route to page %d", int(p));
    }
}

inline std::unique_ptr<WizardWindow> shownWizard(const SeamRecorder &seams, bool debugMode = false)
{
    auto w = std::make_unique<WizardWindow>(seams.path(), debugMode);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("window not exposed");
    return w;
}

// A shown window that also holds the keyboard focus, for tests that type keys.
inline std::unique_ptr<WizardWindow> activeWizard(const SeamRecorder &seams)
{
    auto w = shownWizard(seams);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    return w;
}

// Serves a tiny feed from server to every connection, so the manual feed
// page passes its download for real.
inline void serveFeed(LoopbackServer &server)
{
    server.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n",
        "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel><title>Loop feed</title>"
        "<description>Notes from the loop</description></channel></rss>\r\n" });
}

// Brings the wizard from the manual feed page to the author page through a
// real download of address; the test fails when the download does not pass.
inline void downloadFeed(WizardWindow &w, const QString &address)
{
    setText(w, QStringLiteral("manualFeedBox"), address);
    next(w);
    QTRY_COMPARE_WITH_TIMEOUT(w.currentPage(), WizardPage::AuthorDetails, 20000);
}
