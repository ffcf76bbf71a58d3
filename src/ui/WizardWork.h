// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "settings/Settings.h"
#include "submit/IndexNowKeyFileCheck.h"
#include "submit/RunRecording.h"
#include "submit/Submission.h"
#include "submit/SubmissionLogRow.h"
#include "ui/PastResults.h"
#include "ui/WizardPage.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <future>

class ButtonBand;
class CatalogueUpdate;
class DirectoryListPage;
class FeedDownload;
class HistoryRecorder;
class IndexNowSetupPage;
class PageStack;
class ScriptListing;
class SubmissionRun;
class QTimer;
class QWidget;
struct Feed;
struct UpdateOutcome;

// The window's side of the work: it starts the engines (feed download,
// catalogue update, directory listings, submission run) when their pages are
// entered, fills the pages with what the engines report and keeps the
// settings. It knows the pages by their role; the window knows none of them.
class WizardWork : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardWork)
public:
    // programFolder holds settings.dat, the scripts folder and the Cache
    // folder; message boxes are shown over dialogParent.
    WizardWork(
        const QString &programFolder, PageStack &pages, ButtonBand &buttons, QWidget *dialogParent);
    ~WizardWork() override;

    // A directory list is still being read; Next is disabled meanwhile.
    bool isListingDirectories() const;
    // A page's button starts the wizard over: the run and its log end.
    void startOver();
    // Waits for the submission's details to be written, if they still are
    // being written, and tells the user when they could not be saved.
    void finishStoringEntries();

signals:
    // The engine of the shown page is done: go on as Next would.
    void workDone();
    // A log row's stored reply page is to be shown.
    void replyPageRequested(const QString &path);

private:
    void wirePages();
    void wireEngines();
    template <typename T> T *page(WizardPage id);
    DirectoryListPage *submissionList();

    void setTask(ScriptKind task);
    void fillFeedPage(WizardPage id);
    // Fills page's list off the interface thread (unless it is already filled
    // and reload is false). Next waits meanwhile: pressed on a half-read list
    // it would submit to nothing. Once the list is in, whenListed sets Next
    // if page is still the one shown; without one, Next gets back the state
    // it had when the listing began.
    void loadDirectories(DirectoryListPage *page, ScriptKind kind, const ScriptListOptions &options,
        bool reload, std::function<void()> whenListed = {});
    void showListing(DirectoryListPage *page, const CatalogueList &listed);
    void updateNextFromChecks(DirectoryListPage *page);
    bool addNewScript();
    void removeTickedScripts();

    // Next on the automatic feed page: true once the feed at the address
    // shown was read (or could not be), else starts reading it and keeps the
    // page until it is done.
    bool readAutomaticFeed();
    void onAutomaticFeedRead(const Feed &feed);
    void onAutomaticFeedUnread();
    void endAutomaticFeedReading();
    // The automatic list as the feed read makes it.
    QVector<ScriptEntry> withAutomaticFeed(const QVector<ScriptEntry> &entries) const;
    // A usable IndexNow key is stored.
    bool hasIndexNowKey() const;

    void onFeedDownloaded(const Feed &feed);
    void onFeedDownloadFailed();
    void onCatalogueUpdated(int writtenCount, const UpdateOutcome &outcome);
    void onCatalogueUpdateFailed();

    // The feed's address as sent and kept: the one a home page typed named.
    QString automaticFeedAddress() const;
    void storeEntries();
    void startSubmission();
    void addLogRow(const SubmissionLogRow &row);
    void showPendingLogRows();
    void endSubmission();
    void submitAgainToFailed();
    HistoryRecorder *history();
    bool showsPastResults(const DirectoryListPage *list) const;
    void showPastResults(const QHash<QString, DirectoryRecord> &records);
    void saveLog();
    void copyLog();

    // Setting up IndexNow: the key lives in the settings, where the command
    // line finds it too.
    void wireIndexNowSetup();
    IndexNowSetupPage *indexNowSetupPage();
    void enterIndexNowSetup();
    void makeIndexNowKey();
    void replaceIndexNowKey();
    void copyIndexNowKey();
    void saveIndexNowKeyFile();
    void checkIndexNowKeyFile();
    void showKeyFileCheck(const IndexNowKeyFileCheck::Outcome &outcome);

    PageStack &m_pages;
    ButtonBand &m_buttons;
    QWidget *const m_dialogParent;
    Settings m_settings;
    ScriptCatalogue m_catalogue;
    const QString m_cacheFolder;
    // What IndexNow engines took, shared with the command line.
    const QString m_indexNowRecordFile;
    const QString m_historyFile;

    ScriptKind m_task = ScriptKind::Automatic;
    // The program, not the user, is filling a list: that must not steer Next.
    bool m_fillingList = false;

    FeedDownload *m_feedDownload = nullptr;
    // The feed a home page typed as the manual feed's address named; empty
    // when the address typed was the feed itself.
    QString m_feedFoundOnPage;
    // What the automatic task learnt of the feed it read before its list.
    struct AutomaticFeed
    {
        QString typed; // the address read, as the page gave it
        bool done = false;
        QString problem; // why it could not be read; empty when it was
        QString title;
        Submission facts; // the feed's address, pages, self and hubs
        quint64 generation = 0; // bumped by every reading
    };
    FeedDownload *m_automaticFeedDownload = nullptr;
    AutomaticFeed m_automaticFeed;
    // The reading the automatic list was last made with.
    quint64 m_listedFeedGeneration = 0;
    bool m_listedWithIndexNowKey = false;
    CatalogueUpdate *m_catalogueUpdate = nullptr;
    SubmissionRun *m_submissionRun = nullptr;
    // This run's results as they come, for its closing row and the history.
    RunRecording m_recording;
    HistoryRecorder *m_history = nullptr; // made on first need: history()
    // What the history knows of each directory, by key, once read.
    QHash<QString, PastResult> m_pastResults;
    bool m_pastResultsRead = false;
    QHash<DirectoryListPage *, ScriptListing *> m_listings;
    QHash<DirectoryListPage *, std::function<void()>> m_whenListed;
    // Log rows written since the last frame, and the timer that shows them.
    QVector<SubmissionLogRow> m_pendingLogRows;
    QTimer *m_logRowTimer = nullptr;
    IndexNowKeyFileCheck *m_keyFileCheck = nullptr;
    // The submission's details being written beside the window: the reason
    // they could not be, or empty.
    std::future<QString> m_entriesStored;
};
