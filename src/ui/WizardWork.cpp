// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WizardWork.h"

#include "history/HistoryRecorder.h"
#include "ui/PastSubmissionsPage.h"
#include "ui/PastSubmissionsWork.h"

#include "catalogue/CatalogueUpdate.h"
#include "catalogue/ScriptListing.h"
#include "catalogue/UpdateFile.h"
#include "feed/FeedDownload.h"
#include "settings/ProgramFolder.h"
#include "submit/IndexNowKey.h"
#include "submit/NamedHubs.h"
#include "submit/SubmissionLogText.h"
#include "submit/SubmissionRun.h"
#include "text/TextFile.h"
#include "ui/AuthorPage.h"
#include "ui/ButtonBand.h"
#include "ui/DescriptionPage.h"
#include "ui/Dialogs.h"
#include "ui/DirectoryChoicePage.h"
#include "ui/DirectoryListModel.h"
#include "ui/DownloadPage.h"
#include "ui/FeedAddressPage.h"
#include "ui/FeedTitlePage.h"
#include "ui/IndexNowSetupPage.h"
#include "ui/NewScriptKindPage.h"
#include "ui/NewScriptPage.h"
#include "ui/NewScriptSavedPage.h"
#include "ui/PageStack.h"
#include "ui/ScriptRemovalPage.h"
#include "ui/ScriptsRemovedPage.h"
#include "ui/SubmissionFinishedPage.h"
#include "ui/SubmissionLogModel.h"
#include "ui/SubmissionLogPage.h"
#include "ui/UpdateFinishedPage.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {

// A refused certificate is named: no setting gets past it, so the user has
// to know it was that and not an unreachable server.
QString withSecureFailure(const QString &message, const QString &secureFailure)
{
    return secureFailure.isEmpty() ? message : message + QStringLiteral(": ") + secureFailure;
}

ScriptListOptions forRemoval()
{
    ScriptListOptions options;
    options.forRemoval = true;
    return options;
}
} // namespace

WizardWork::WizardWork(
    const QString &programFolder, PageStack &pages, ButtonBand &buttons, QWidget *dialogParent)
    : QObject(dialogParent)
    , m_pages(pages)
    , m_buttons(buttons)
    , m_dialogParent(dialogParent)
    , m_settings(programFolder + QStringLiteral("/settings.dat"))
    , m_catalogue(programFolder + QStringLiteral("/scripts"))
    , m_cacheFolder(programFolder + QStringLiteral("/Cache"))
    , m_indexNowRecordFile(programFolder + QStringLiteral("/indexnow.json"))
    , m_historyFile(programFolder + QStringLiteral("/history.sqlite"))
    , m_feedDownload(new FeedDownload(this))
    , m_automaticFeedDownload(new FeedDownload(this))
    , m_catalogueUpdate(new CatalogueUpdate(this))
    , m_submissionRun(new SubmissionRun(this))
    , m_logRowTimer(new QTimer(this))
{
    m_logRowTimer->setSingleShot(true);
    // Twenty times a second: the log still reads as live, and each showing
    // lays out, selects and paints every visible row anew.
    m_logRowTimer->setInterval(50);
    connect(m_logRowTimer, &QTimer::timeout, this, &WizardWork::showPendingLogRows);
    wirePages();
    wireEngines();
    wireIndexNowSetup();
}

WizardWork::~WizardWork()
{
    // The writer reports back to this object.
    if (m_entriesStored.valid())
        m_entriesStored.wait();
}

template <typename T> T *WizardWork::page(WizardPage id)
{
    return m_pages.page<T>(id);
}

void WizardWork::wirePages()
{
    using P = WizardPage;
    // What the engines need from a page is wired when the page is built, so
    // the window still starts with the first page only.
    const auto onEntered = [this](P id, auto action) {
        m_pages.whenBuilt(id, [this, action](PageWidget *built) {
            connect(built, &PageWidget::entered, this, [this, action] {
                // Entry fills lists: that is the program, not the user ticking.
                m_fillingList = true;
                action();
                m_fillingList = false;
            });
        });
    };
    const auto wireList = [this](P id) {
        m_pages.whenBuilt(id, [this](PageWidget *built) {
            auto *list = static_cast<DirectoryListPage *>(built);
            auto *listing = new ScriptListing(this);
            m_listings.insert(list, listing);
            connect(listing, &ScriptListing::listed, this,
                [this, list](const CatalogueList &listed) { showListing(list, listed); });
            connect(list, &DirectoryListPage::checksChanged, this,
                [this, list] { updateNextFromChecks(list); });
        });
    };
    for (P id : { P::AutomaticDirectories, P::ManualDirectories, P::RemoveScripts })
        wireList(id);
    for (P id : { P::AutomaticDirectories, P::ManualDirectories }) {
        m_pages.whenBuilt(id, [this](PageWidget *built) {
            auto *list = static_cast<DirectoryChoicePage *>(built);
            // The reload ticks every entry again (or empties the list): Next
            // follows, so it is never disabled beside ticked entries or
            // enabled beside none.
            connect(
                list, &DirectoryListPage::blogFilterToggled, this, [this, list](bool listsBlogs) {
                    ScriptListOptions options;
                    options.hideBlogDirectories = !listsBlogs;
                    loadDirectories(list, list->kind(), options, true,
                        [this, list] { updateNextFromChecks(list); });
                });
        });
    }
    m_pages.whenBuilt(P::RemoveScripts, [this](PageWidget *built) {
        auto *list = static_cast<DirectoryListPage *>(built);
        connect(list, &DirectoryListPage::kindChosen, this, [this, list](ScriptKind kind) {
            loadDirectories(list, kind, forRemoval(), true,
                [this] { m_buttons.nextButton()->setEnabled(false); });
        });
    });

    onEntered(P::AutomaticFeed, [this] { fillFeedPage(P::AutomaticFeed); });
    onEntered(P::ManualFeed, [this] { fillFeedPage(P::ManualFeed); });
    onEntered(P::AutomaticDirectories, [this] {
        setTask(ScriptKind::Automatic);
        // Another feed read names other hubs: the list is made again.
        const bool feedChanged = m_listedFeedGeneration != m_automaticFeed.generation
            || m_listedWithIndexNowKey != hasIndexNowKey();
        loadDirectories(page<DirectoryListPage>(P::AutomaticDirectories), ScriptKind::Automatic, {},
            feedChanged);
    });
    m_pages.whenBuilt(P::AutomaticFeed, [this](PageWidget *built) {
        built->setLeaveAction([this] { return readAutomaticFeed(); });
        connect(static_cast<FeedAddressPage *>(built), &FeedAddressPage::feedAddressEdited, this,
            [this] {
                if (m_automaticFeedDownload->isRunning())
                    endAutomaticFeedReading();
                page<FeedAddressPage>(WizardPage::AutomaticFeed)->setStatus(QString());
            });
    });
    onEntered(P::ManualDirectories, [this] {
        setTask(ScriptKind::Manual);
        loadDirectories(
            page<DirectoryListPage>(P::ManualDirectories), ScriptKind::Manual, {}, false);
    });
    onEntered(P::FeedDownload, [this] {
        m_feedFoundOnPage.clear();
        m_feedDownload->start(
            page<FeedAddressPage>(P::ManualFeed)->feedAddress(), m_settings.httpTimeouts());
    });
    onEntered(P::CatalogueUpdate, [this] {
        ProgramFolder::waitForCatalogue();
        m_catalogueUpdate->start(
            m_settings.updateServer(), m_catalogue.folder(), m_settings.httpTimeouts());
    });
    onEntered(P::SubmissionLog, [this] {
        startSubmission();
        storeEntries();
    });
    onEntered(P::NewScriptDetails, [this] {
        page<NewScriptPage>(P::NewScriptDetails)
            ->setKind(page<NewScriptKindPage>(P::NewScriptKind)->kind());
    });
    onEntered(P::RemoveScripts, [this] {
        loadDirectories(
            page<DirectoryListPage>(P::RemoveScripts), ScriptKind::Automatic, forRemoval(), false);
    });
    onEntered(P::ScriptsRemoved, [this] { removeTickedScripts(); });

    m_pages.whenBuilt(P::NewScriptDetails,
        [this](PageWidget *built) { built->setLeaveAction([this] { return addNewScript(); }); });
    m_pages.whenBuilt(P::SubmissionFinished, [this](PageWidget *built) {
        static_cast<SubmissionFinishedPage *>(built)->setSubmissionKind(m_task);
    });
    m_pages.whenBuilt(P::SubmissionLog, [this](PageWidget *built) {
        auto *log = static_cast<SubmissionLogPage *>(built);
        connect(log, &SubmissionLogPage::saveLogClicked, this, &WizardWork::saveLog);
        connect(log, &SubmissionLogPage::copyLogClicked, this, &WizardWork::copyLog);
        connect(log, &SubmissionLogPage::replyPageRequested, this, &WizardWork::replyPageRequested);
        connect(
            log, &SubmissionLogPage::submitAgainClicked, this, &WizardWork::submitAgainToFailed);
    });
    m_pages.whenBuilt(P::PastSubmissions, [this](PageWidget *built) {
        auto *work = new PastSubmissionsWork(
            static_cast<PastSubmissionsPage *>(built), history(), m_dialogParent, this);
        connect(
            work, &PastSubmissionsWork::replyPageRequested, this, &WizardWork::replyPageRequested);
        connect(built, &PageWidget::entered, work, &PastSubmissionsWork::reload);
    });
    m_pages.whenBuilt(P::NewScriptSaved, [this](PageWidget *built) {
        connect(static_cast<NewScriptSavedPage *>(built), &NewScriptSavedPage::addAnotherClicked,
            this, [this] {
                page<NewScriptPage>(P::NewScriptDetails)->clear();
                page<NewScriptKindPage>(P::NewScriptKind)->choose(ScriptKind::Automatic);
            });
    });
    m_pages.whenBuilt(P::ScriptsRemoved, [this](PageWidget *built) {
        connect(static_cast<ScriptsRemovedPage *>(built), &ScriptsRemovedPage::removeAnotherClicked,
            this, [this] {
                auto *list = page<DirectoryListPage>(P::RemoveScripts);
                list->chooseKind(ScriptKind::Automatic);
                // Nothing is ticked in a fresh removal list.
                loadDirectories(list, ScriptKind::Automatic, forRemoval(), true,
                    [this] { m_buttons.nextButton()->setEnabled(false); });
            });
    });
}

void WizardWork::wireEngines()
{
    using P = WizardPage;
    const auto feedPage = [this] { return page<DownloadPage>(P::FeedDownload); };
    connect(m_feedDownload, &FeedDownload::connected, this,
        [feedPage] { feedPage()->setStatus(tr("Requesting feed ..")); });
    connect(m_feedDownload, &FeedDownload::progressChanged, this, [this, feedPage] {
        const DownloadProgress &progress = m_feedDownload->progress();
        feedPage()->showProgress(progress.received(), progress.total());
    });
    connect(m_feedDownload, &FeedDownload::redirected, this, [feedPage] {
        feedPage()->setStatus(tr("Reconnecting to feed .."));
        feedPage()->resetProgress();
    });
    connect(
        m_feedDownload, &FeedDownload::feedFound, this, [this, feedPage](const QString &address) {
            m_feedFoundOnPage = address;
            feedPage()->setStatus(tr("Found the feed %1 on that page").arg(address));
            feedPage()->resetProgress();
        });
    connect(
        m_automaticFeedDownload, &FeedDownload::feedFound, this, [this](const QString &address) {
            page<FeedAddressPage>(P::AutomaticFeed)
                ->setStatus(tr("Found the feed %1 on that page").arg(address));
        });
    connect(
        m_automaticFeedDownload, &FeedDownload::succeeded, this, &WizardWork::onAutomaticFeedRead);
    connect(
        m_automaticFeedDownload, &FeedDownload::failed, this, &WizardWork::onAutomaticFeedUnread);
    connect(m_feedDownload, &FeedDownload::succeeded, this, &WizardWork::onFeedDownloaded);
    connect(m_feedDownload, &FeedDownload::failed, this, &WizardWork::onFeedDownloadFailed);

    // An update that outlives its page (Cancel answered No, then Back) has
    // nowhere to show itself.
    const auto updatePage = [this] { return page<DownloadPage>(P::CatalogueUpdate); };
    connect(m_catalogueUpdate, &CatalogueUpdate::connected, this, [this, updatePage] {
        if (m_pages.current() == P::CatalogueUpdate)
            updatePage()->setStatus(tr("Requesting latest update .."));
    });
    connect(m_catalogueUpdate, &CatalogueUpdate::progressChanged, this, [this, updatePage] {
        if (m_pages.current() != P::CatalogueUpdate)
            return;
        updatePage()->setStatus(tr("Downloading the latest update from %1 server ..")
                                    .arg(m_dialogParent->windowTitle()));
        const DownloadProgress &progress = m_catalogueUpdate->progress();
        updatePage()->showProgress(progress.received(), progress.total());
    });
    connect(m_catalogueUpdate, &CatalogueUpdate::finished, this, &WizardWork::onCatalogueUpdated);
    connect(
        m_catalogueUpdate, &CatalogueUpdate::failed, this, &WizardWork::onCatalogueUpdateFailed);

    connect(m_submissionRun, &SubmissionRun::entryCovered, this,
        [this](int index) { submissionList()->model()->setCovered(index); });
    connect(m_submissionRun, &SubmissionRun::rowAdded, this, &WizardWork::addLogRow);
    connect(m_submissionRun, &SubmissionRun::entryFinished, this,
        [this](int index, const SubmissionOutcome &outcome) {
            m_recording.entryFinished(index, outcome);
        });
    connect(m_submissionRun, &SubmissionRun::finished, this, &WizardWork::endSubmission);
}

DirectoryListPage *WizardWork::submissionList()
{
    return page<DirectoryListPage>(m_task == ScriptKind::Automatic
            ? WizardPage::AutomaticDirectories
            : WizardPage::ManualDirectories);
}

void WizardWork::setTask(ScriptKind task)
{
    m_task = task;
    // Unbuilt, the page takes the kind when it is built.
    if (m_pages.isBuilt(WizardPage::SubmissionFinished))
        page<SubmissionFinishedPage>(WizardPage::SubmissionFinished)->setSubmissionKind(task);
}

void WizardWork::fillFeedPage(WizardPage id)
{
    auto *feed = page<FeedAddressPage>(id);
    // Only when coming from the menu: going back to correct an entry must not
    // replace the feed the user typed.
    if (m_pages.previous() == WizardPage::TaskMenu)
        feed->setRecentFeeds(m_settings.recentFeeds());
    if (id == WizardPage::AutomaticFeed && feed->email().isEmpty())
        feed->setEmail(m_settings.value(SettingsKey::Email));
}

bool WizardWork::isListingDirectories() const
{
    for (const ScriptListing *listing : m_listings) {
        if (listing->isRunning())
            return true;
    }
    return false;
}

void WizardWork::loadDirectories(DirectoryListPage *list, ScriptKind kind,
    const ScriptListOptions &options, bool reload, std::function<void()> whenListed)
{
    ScriptListing *listing = m_listings.value(list);
    QPushButton *next = m_buttons.nextButton();
    if (!reload) {
        // Entering the page while its list is read (a reload its entry
        // started, say) keeps that reading and what it does to Next.
        if (listing->isRunning())
            next->setEnabled(false);
        if (listing->isRunning() || list->model()->rowCount() > 0)
            return;
    }
    if (!whenListed) {
        const bool nextEnabled = next->isEnabled();
        whenListed = [next, nextEnabled] { next->setEnabled(nextEnabled); };
    }
    m_whenListed.insert(list, std::move(whenListed));
    next->setEnabled(false);
    ProgramFolder::waitForCatalogue();
    listing->start(m_catalogue, kind, options);
    // Read beside the listing, off this thread; shown when both are in.
    if (showsPastResults(list))
        history()->readDirectoryRecords();
}

bool WizardWork::showsPastResults(const DirectoryListPage *list) const
{
    return list->pageId() == WizardPage::AutomaticDirectories
        || list->pageId() == WizardPage::ManualDirectories;
}

void WizardWork::showPastResults(const QHash<QString, DirectoryRecord> &records)
{
    m_pastResults = pastResults(records, QDateTime::currentDateTime());
    m_pastResultsRead = true;
    for (const WizardPage id :
        { WizardPage::AutomaticDirectories, WizardPage::ManualDirectories }) {
        if (!m_pages.isBuilt(id))
            continue;
        auto *list = page<DirectoryListPage>(id);
        if (!m_listings.value(list)->isRunning())
            list->model()->setPastResults(m_pastResults);
    }
}

void WizardWork::showListing(DirectoryListPage *list, const CatalogueList &listed)
{
    DirectoryListModel *model = list->model();
    m_fillingList = true;
    // An empty list alone would read as a catalogue without directories.
    QStringList notes;
    if (!listed.folderProblem.isEmpty())
        notes << tr("The catalogue folder cannot be read (%1: %2).")
                     .arg(m_catalogue.folder(), listed.folderProblem);
    if (list->pageId() == WizardPage::AutomaticDirectories) {
        m_listedFeedGeneration = m_automaticFeed.generation;
        m_listedWithIndexNowKey = hasIndexNowKey();
        model->setEntries(withAutomaticFeed(listed.entries));
        if (!m_automaticFeed.problem.isEmpty())
            notes << tr("Your feed could not be read (%1): the entries that need it are not "
                        "ticked.")
                         .arg(m_automaticFeed.problem);
    } else {
        model->setEntries(listed.entries);
    }
    list->setNote(notes.join(QLatin1Char(' ')));
    if (m_pastResultsRead && showsPastResults(list))
        model->setPastResults(m_pastResults);
    m_fillingList = false;
    if (model->rowCount() > 0)
        list->listView()->setCurrentIndex(model->index(0));
    const std::function<void()> whenListed = m_whenListed.take(list);
    if (list->pageId() == m_pages.current() && whenListed)
        whenListed();
    // Nothing could be listed: Next follows the ticks, so a run over nothing
    // cannot be started.
    if (!listed.folderProblem.isEmpty() && list->pageId() == m_pages.current())
        updateNextFromChecks(list);
}

void WizardWork::updateNextFromChecks(DirectoryListPage *list)
{
    // A list being filled by the program leaves Next as the page's entry set it.
    if (m_fillingList)
        return;
    m_buttons.nextButton()->setEnabled(list->model()->checkedCount() >= 1);
}

bool WizardWork::addNewScript()
{
    // The next page says the script was added, so it is written first: when
    // it cannot be, the user is told which file and why, and stays with the
    // details still typed in, to try again or cancel.
    const NewScriptPage *details = page<NewScriptPage>(WizardPage::NewScriptDetails);
    const DirectoryScript script = details->script();
    QString error;
    ProgramFolder::waitForCatalogue();
    if (m_catalogue.addScript(script, &error))
        return true;
    const QString path = m_catalogue.folder() + QLatin1Char('/') + m_catalogue.fileNameFor(script);
    MessageBox::inform(m_dialogParent,
        tr("The script could not be saved to %1: %2.\n\nIt has not been added to the list "
           "of directories and search engines.")
            .arg(path, error));
    return false;
}

void WizardWork::removeTickedScripts()
{
    int removed = 0;
    for (const ScriptEntry &entry :
        page<DirectoryListPage>(WizardPage::RemoveScripts)->model()->entries()) {
        if (entry.checked && m_catalogue.removeScript(entry.key))
            ++removed;
    }
    page<ScriptsRemovedPage>(WizardPage::ScriptsRemoved)->setRemovedCount(removed);
}

bool WizardWork::readAutomaticFeed()
{
    auto *feedPage = page<FeedAddressPage>(WizardPage::AutomaticFeed);
    const QString typed = feedPage->feedAddress();
    if (m_automaticFeed.done && m_automaticFeed.typed == typed)
        return true;
    if (m_automaticFeedDownload->isRunning())
        return false;
    m_automaticFeed = { typed, false, {}, {}, {}, m_automaticFeed.generation + 1 };
    feedPage->setStatus(tr("Reading your feed .."));
    // Back stays: it ends the reading. Next would only ask again.
    m_buttons.nextButton()->setEnabled(false);
    m_automaticFeedDownload->start(typed, m_settings.httpTimeouts());
    return false;
}

void WizardWork::onAutomaticFeedRead(const Feed &feed)
{
    Submission &facts = m_automaticFeed.facts;
    facts.feedUrl = m_automaticFeedDownload->feedAddress();
    facts.siteUrl = feed.site;
    facts.itemLinks = feed.linksNewestFirst();
    facts.selfUrl = feed.self;
    facts.namedHubs = NamedHubs::usable(feed.hubs);
    facts.feedRead = true;
    m_automaticFeed.title = feed.title;
    page<FeedAddressPage>(WizardPage::AutomaticFeed)
        ->setStatus(tr("Read your feed \"%1\"").arg(feed.title.simplified()));
    endAutomaticFeedReading();
}

void WizardWork::onAutomaticFeedUnread()
{
    m_automaticFeed.problem = m_automaticFeedDownload->problemText().translated();
    // The run goes on without it: the page says why.
    page<FeedAddressPage>(WizardPage::AutomaticFeed)
        ->setStatus(tr("Your feed could not be read: %1").arg(m_automaticFeed.problem));
    endAutomaticFeedReading();
}

void WizardWork::endAutomaticFeedReading()
{
    const bool finished = !m_automaticFeedDownload->isRunning();
    m_automaticFeedDownload->stop();
    m_automaticFeed.done = finished;
    if (m_pages.current() != WizardPage::AutomaticFeed)
        return;
    m_buttons.nextButton()->setEnabled(true);
    if (finished)
        emit workDone();
}

bool WizardWork::hasIndexNowKey() const
{
    return IndexNowKey::problem(m_settings.value(SettingsKey::IndexNowKey)).isEmpty();
}

QVector<ScriptEntry> WizardWork::withAutomaticFeed(const QVector<ScriptEntry> &entries) const
{
    QVector<ScriptEntry> listed = entries;
    if (m_automaticFeed.done && !m_automaticFeed.problem.isEmpty())
        listed = NamedHubs::withoutFeed(listed, tr("needs your feed"));
    else if (m_automaticFeed.done)
        listed = NamedHubs::withNamedHubs(listed, m_catalogue, m_automaticFeed.facts.namedHubs);
    // Without a key an engine would only be told nothing: the entry says
    // where one is made instead of failing every run.
    if (!hasIndexNowKey()) {
        for (ScriptEntry &entry : listed) {
            if (entry.protocol == Protocol::IndexNow && entry.cannotRunReason.isEmpty()) {
                entry.checked = false;
                entry.cannotRunReason = tr("needs an IndexNow key: Set up IndexNow");
            }
        }
    }
    return listed;
}

void WizardWork::onFeedDownloaded(const Feed &details)
{
    using P = WizardPage;
    auto *author = page<AuthorPage>(P::AuthorDetails);
    author->setAuthorName(m_settings.value(SettingsKey::Name));
    author->setEmail(m_settings.value(SettingsKey::Email));
    auto *feed = page<FeedAddressPage>(P::ManualFeed);
    auto *title = page<FeedTitlePage>(P::FeedDetails);
    title->setFeedTitle(details.title);
    // The address typed, or the feed the page at it named: the one sent.
    title->setFeedAddress(m_feedFoundOnPage.isEmpty() ? feed->feedAddress() : m_feedFoundOnPage);
    auto *description = page<DescriptionPage>(P::DescriptionDetails);
    description->setDescription(details.description);
    description->setKeywords(details.keywords);
    feed->markDownloaded();
    m_buttons.backButton()->setEnabled(true);
    m_buttons.nextButton()->setEnabled(true);
    emit workDone();
}

void WizardWork::onFeedDownloadFailed()
{
    auto *feedPage = page<DownloadPage>(WizardPage::FeedDownload);
    m_buttons.backButton()->setEnabled(true);
    feedPage->setStatus(tr("Error downloading feed"));
    // A page that names no feed, or an encoding this computer cannot read,
    // is something the user can act on; say which.
    const QString reason = m_feedDownload->failureReasonText().translated();
    feedPage->setProgressText(reason.isEmpty()
            ? withSecureFailure(tr("An error occurred while downloading the feed"),
                m_feedDownload->secureFailureText().translated())
            : reason);
}

void WizardWork::onCatalogueUpdated(int, const UpdateOutcome &outcome)
{
    if (m_pages.current() != WizardPage::CatalogueUpdate)
        return;
    // The outcome also names the scripts that could not be saved; the count
    // alone would hide them.
    page<UpdateFinishedPage>(WizardPage::UpdateFinished)
        ->setOutcome(updateText(outcome).translated());
    emit workDone();
}

void WizardWork::onCatalogueUpdateFailed()
{
    if (m_pages.current() != WizardPage::CatalogueUpdate)
        return;
    auto *updatePage = page<DownloadPage>(WizardPage::CatalogueUpdate);
    m_buttons.backButton()->setEnabled(true);
    m_buttons.nextButton()->setEnabled(false);
    updatePage->setProgressText(tr("Error downloading update"));
    updatePage->setStatus(
        withSecureFailure(tr("An error occurred while downloading the latest update"),
            m_catalogueUpdate->secureFailureText().translated()));
}

void WizardWork::storeEntries()
{
    using P = WizardPage;
    QList<QPair<QString, QString>> values;
    QString recentFeed;
    if (m_task == ScriptKind::Automatic) {
        values = { { SettingsKey::Email, page<FeedAddressPage>(P::AutomaticFeed)->email() } };
        // A home page typed is kept as the feed it named.
        recentFeed = automaticFeedAddress();
    } else {
        const auto *author = page<AuthorPage>(P::AuthorDetails);
        values = { { SettingsKey::Name, author->authorName() },
            { SettingsKey::Email, author->email() } };
        const QString typed = page<FeedAddressPage>(P::ManualFeed)->feedAddress();
        recentFeed = m_feedFoundOnPage.isEmpty() ? typed : m_feedFoundOnPage;
    }
    finishStoringEntries();
    // All of them in one rewrite of the file, written beside the window: the
    // rewrite waits for the disk, which a busy or slow one can make a long
    // wait, and the directories' answers are shown meanwhile.
    m_entriesStored = std::async(std::launch::async,
        [this, settings = Settings(m_settings.filePath()), values, recentFeed]() mutable {
            const QString problem = settings.storeSubmissionDetails(values, recentFeed)
                ? QString()
                : settings.writeError();
            QMetaObject::invokeMethod(
                this, &WizardWork::finishStoringEntries, Qt::QueuedConnection);
            return problem;
        });
}

void WizardWork::finishStoringEntries()
{
    if (!m_entriesStored.valid())
        return;
    const QString problem = m_entriesStored.get();
    // The submission does not need them, so it goes on once the user knows.
    if (!problem.isEmpty())
        MessageBox::inform(m_dialogParent,
            tr("Your details could not be saved to %1: %2.\n\nThe submission goes on, but they "
               "will not be filled in for you next time.")
                .arg(m_settings.filePath(), problem));
}

void WizardWork::startSubmission()
{
    using P = WizardPage;
    const auto *author = page<AuthorPage>(P::AuthorDetails);
    Submission submission;
    submission.kind = m_task;
    submission.name = author->authorName();
    if (m_task == ScriptKind::Automatic) {
        if (m_automaticFeed.done && m_automaticFeed.problem.isEmpty()) {
            submission = m_automaticFeed.facts;
            submission.kind = m_task;
            // A weblog without a name given is called what its feed is called.
            submission.name
                = author->authorName().isEmpty() ? m_automaticFeed.title : author->authorName();
        }
        submission.feedUrl = automaticFeedAddress();
        // A key set up with the command line serves the window as well.
        submission.indexNowKey = m_settings.value(SettingsKey::IndexNowKey);
    } else {
        const auto *title = page<FeedTitlePage>(P::FeedDetails);
        const auto *description = page<DescriptionPage>(P::DescriptionDetails);
        submission.email = author->email();
        submission.title = title->feedTitle();
        submission.feedUrl = title->feedAddress();
        submission.description = description->description();
        submission.keywords = description->keywords();
    }
    DirectoryListModel *list = submissionList()->model();
    list->clearCovered();
    m_recording.start(m_task, submission.feedUrl, list->entries(), QStringLiteral("window"));

    SubmissionRunOptions options;
    options.timeouts = m_settings.httpTimeouts();
    options.cacheFolder = m_cacheFolder;
    options.indexNowRecordFile = m_indexNowRecordFile;
    options.connections = m_settings.connections();
    m_submissionRun->start(submission, list->entries(), m_catalogue, options);
}

QString WizardWork::automaticFeedAddress() const
{
    const QString typed = m_pages.page<FeedAddressPage>(WizardPage::AutomaticFeed)->feedAddress();
    const bool read = m_automaticFeed.done && m_automaticFeed.typed == typed
        && !m_automaticFeed.facts.feedUrl.isEmpty();
    return read ? m_automaticFeed.facts.feedUrl : typed;
}

void WizardWork::addLogRow(const SubmissionLogRow &row)
{
    // A run against fast directories writes rows far quicker than anyone
    // reads them: they go into the log a batch at a time, so the list is
    // laid out and repainted once per batch, not once per row.
    m_pendingLogRows.append(row);
    if (!m_logRowTimer->isActive())
        m_logRowTimer->start();
}

void WizardWork::showPendingLogRows()
{
    m_logRowTimer->stop();
    if (m_pendingLogRows.isEmpty())
        return;
    auto *log = page<SubmissionLogPage>(WizardPage::SubmissionLog);
    log->model()->addRows(std::exchange(m_pendingLogRows, {}));
    log->showNewestRow();
}

void WizardWork::endSubmission()
{
    // A run has ended once what it stored is on the disk.
    finishStoringEntries();
    history()->record(m_recording.run());
    const int took = m_recording.tookCount();
    const int sent = m_recording.sentCount();
    page<SubmissionLogPage>(WizardPage::SubmissionLog)
        ->setLogButtonsVisible(true, !m_recording.failedKeys().isEmpty());
    m_buttons.nextButton()->setEnabled(true);
    // Success is said only of a run in which every directory took the feed;
    // a run that sent nothing did not succeed at anything.
    const bool allTook = sent > 0 && took == sent;
    const TranslatableText closing = closingRowText(took, sent);
    addLogRow({ SubmissionLogRow::Kind::Blank, QString(), QString() });
    addLogRow({ allTook ? SubmissionLogRow::Kind::Completed
                        : SubmissionLogRow::Kind::CompletedWithFailures,
        closing, QString() });
    showPendingLogRows();
    // The closing rows are painted before the message box takes the screen.
    QCoreApplication::processEvents();
    MessageBox::inform(m_dialogParent, closing.translated());
}

void WizardWork::submitAgainToFailed()
{
    // The same feed and details, to the directories that did not take them.
    const QStringList failed = m_recording.failedKeys();
    DirectoryListModel *list = submissionList()->model();
    const QVector<ScriptEntry> entries = list->entries();
    for (int row = 0; row < entries.size(); ++row)
        list->setChecked(row, failed.contains(entries.at(row).key));
    startOver();
    page<SubmissionLogPage>(WizardPage::SubmissionLog)->setLogButtonsVisible(false, false);
    m_buttons.nextButton()->setEnabled(false);
    startSubmission();
}

HistoryRecorder *WizardWork::history()
{
    // Made on first need, so the window's start does not wait for a thread.
    if (!m_history) {
        m_history = new HistoryRecorder(m_historyFile, this);
        connect(m_history, &HistoryRecorder::failed, this, [this](const QString &problem) {
            MessageBox::inform(m_dialogParent,
                tr("%1.\n\nYour submissions go on, but they are not recorded in the history.")
                    .arg(problem));
        });
        connect(
            m_history, &HistoryRecorder::directoryRecordsRead, this, &WizardWork::showPastResults);
        connect(m_history, &HistoryRecorder::noticed, this,
            [this](const QString &notice) { MessageBox::inform(m_dialogParent, notice); });
        m_history->dropRunsOlderThanDays(m_settings.historyDays());
    }
    return m_history;
}

void WizardWork::startOver()
{
    m_submissionRun->stop();
    m_pendingLogRows.clear();
    m_logRowTimer->stop();
    page<SubmissionLogPage>(WizardPage::SubmissionLog)->model()->clear();
}

void WizardWork::saveLog()
{
    const QString fileName
        = FileDialog::saveFileName(m_dialogParent, tr("Text Files (*.txt);;All Files (*)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!writeTextFile(fileName,
            page<SubmissionLogPage>(WizardPage::SubmissionLog)->model()->logText(), &error))
        MessageBox::inform(
            m_dialogParent, tr("The log could not be saved to %1: %2").arg(fileName, error));
}

void WizardWork::copyLog()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(page<SubmissionLogPage>(WizardPage::SubmissionLog)->model()->logText());
    MessageBox::inform(m_dialogParent, tr("Log copied to clipboard"));
}

void WizardWork::wireIndexNowSetup()
{
    m_keyFileCheck = new IndexNowKeyFileCheck(this);
    connect(m_keyFileCheck, &IndexNowKeyFileCheck::finished, this, &WizardWork::showKeyFileCheck);
    m_pages.whenBuilt(WizardPage::IndexNowSetup, [this](PageWidget *built) {
        auto *setup = static_cast<IndexNowSetupPage *>(built);
        connect(setup, &PageWidget::entered, this, &WizardWork::enterIndexNowSetup);
        connect(setup, &IndexNowSetupPage::newKeyClicked, this, &WizardWork::replaceIndexNowKey);
        connect(setup, &IndexNowSetupPage::copyClicked, this, &WizardWork::copyIndexNowKey);
        connect(
            setup, &IndexNowSetupPage::saveKeyFileClicked, this, &WizardWork::saveIndexNowKeyFile);
        connect(setup, &IndexNowSetupPage::checkClicked, this, &WizardWork::checkIndexNowKeyFile);
        // A verdict on the file of an address no longer shown would mislead.
        connect(
            setup, &IndexNowSetupPage::addressEdited, m_keyFileCheck, &IndexNowKeyFileCheck::stop);
    });
}

IndexNowSetupPage *WizardWork::indexNowSetupPage()
{
    return page<IndexNowSetupPage>(WizardPage::IndexNowSetup);
}

void WizardWork::enterIndexNowSetup()
{
    IndexNowSetupPage *setup = indexNowSetupPage();
    m_keyFileCheck->stop();
    setup->setStatus({});
    const QStringList recent = m_settings.recentFeeds();
    if (!recent.isEmpty())
        setup->offerAddress(recent.first());
    // Read afresh each time: the command line may have set one meanwhile.
    const QString key = m_settings.value(SettingsKey::IndexNowKey);
    if (key.isEmpty()) {
        makeIndexNowKey();
        return;
    }
    // A key the user had is never replaced behind their back, not even one
    // that cannot be used: its file may be published already.
    setup->showKey(key, IndexNowKey::problemText(key).translated());
}

void WizardWork::makeIndexNowKey()
{
    IndexNowSetupPage *setup = indexNowSetupPage();
    const QString key = IndexNowKey::make();
    if (!m_settings.setValue(SettingsKey::IndexNowKey, key)) {
        // A key that is not kept would be published for nothing: the next
        // visit makes another.
        setup->showKey({}, {});
        setup->setStatus(tr("No key could be saved to %1: %2.")
                             .arg(m_settings.filePath(), m_settings.writeError()));
        return;
    }
    setup->showKey(key, {});
    setup->setStatus(tr("A new key was made and saved. Publish its file, then check it."));
}

void WizardWork::replaceIndexNowKey()
{
    IndexNowSetupPage *setup = indexNowSetupPage();
    // Only the key the user saw refused is replaced; one set meanwhile is shown instead.
    const QString stored = m_settings.value(SettingsKey::IndexNowKey);
    if (stored != setup->key() || IndexNowKey::problem(stored).isEmpty()) {
        enterIndexNowSetup();
        return;
    }
    const QString key = IndexNowKey::make();
    if (!m_settings.setValue(SettingsKey::IndexNowKey, key)) {
        setup->setStatus(tr("The new key could not be saved to %1: %2.")
                             .arg(m_settings.filePath(), m_settings.writeError()));
        return;
    }
    setup->showKey(key, {});
    setup->setStatus(tr("A new key was made and saved. Publish its file, then check it."));
}

void WizardWork::copyIndexNowKey()
{
    IndexNowSetupPage *setup = indexNowSetupPage();
    if (!setup->keyUsable())
        return;
    QGuiApplication::clipboard()->setText(setup->key());
    setup->setStatus(tr("Key copied to clipboard"));
}

void WizardWork::saveIndexNowKeyFile()
{
    IndexNowSetupPage *setup = indexNowSetupPage();
    if (!setup->keyUsable())
        return;
    const QString key = setup->key();
    const QString fileName = FileDialog::saveFileName(
        m_dialogParent, tr("Text Files (*.txt);;All Files (*)"), key + QStringLiteral(".txt"));
    if (fileName.isEmpty())
        return;
    QString error;
    // The key alone, no line end: what the engines compare is the file's text.
    if (!writeFileBytes(fileName, key.toLatin1(), &error)) {
        setup->setStatus(tr("The key file could not be saved to %1: %2.").arg(fileName, error));
        return;
    }
    // Whole sentences for each case, so a translation can order them freely.
    const QString address = setup->keyFileAddress();
    const bool renamed = QFileInfo(fileName).fileName() != key + QStringLiteral(".txt");
    QString text;
    if (address.isEmpty() && renamed)
        text = tr("Saved the key file as %1. Publish it at the root of your site as %2.txt under "
                  "the name %2.txt.")
                   .arg(fileName, key);
    else if (address.isEmpty())
        text = tr("Saved the key file as %1. Publish it at the root of your site as %2.txt.")
                   .arg(fileName, key);
    else if (renamed)
        text = tr("Saved the key file as %1. Publish it at %2 under the name %3.txt.")
                   .arg(fileName, address, key);
    else
        text = tr("Saved the key file as %1. Publish it at %2.").arg(fileName, address);
    setup->setStatus(text);
}

void WizardWork::checkIndexNowKeyFile()
{
    IndexNowSetupPage *setup = indexNowSetupPage();
    const QString address = setup->keyFileAddress();
    if (address.isEmpty() || !setup->keyUsable())
        return;
    setup->setStatus(tr("Checking %1 ..").arg(address));
    m_keyFileCheck->start(address, setup->key(), m_settings.httpTimeouts());
}

void WizardWork::showKeyFileCheck(const IndexNowKeyFileCheck::Outcome &outcome)
{
    using Verdict = IndexNowKeyFileCheck::Verdict;
    QString text;
    switch (outcome.verdict) {
    case Verdict::Right:
        text = tr("Right: the key file at %1 holds the key.").arg(outcome.address);
        break;
    case Verdict::Missing:
        if (outcome.status <= 0)
            text = tr("Missing: %1 did not answer with an HTTP status.").arg(outcome.address);
        else if (!outcome.location.isEmpty())
            // The run takes the file only from its own address, as it is
            // checked before an engine is told.
            text = tr("Missing: %1 answered HTTP %2, a redirect to %3; serve the file at its "
                      "own address.")
                       .arg(outcome.address)
                       .arg(outcome.status)
                       .arg(outcome.location);
        else
            text = tr("Missing: %1 answered HTTP %2.").arg(outcome.address).arg(outcome.status);
        break;
    case Verdict::WrongContent:
        text = tr("Wrong: the file at %1 holds something else than the key.").arg(outcome.address);
        break;
    case Verdict::Unreachable:
        text = tr("Could not be reached: %1 (%2).").arg(outcome.address, outcome.reason);
        break;
    }
    indexNowSetupPage()->setStatus(text);
}
