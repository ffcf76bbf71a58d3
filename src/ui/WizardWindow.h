#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "settings/Settings.h"
#include "submit/SubmissionLogRow.h"
#include "ui/StepTable.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QVector>

#include <QString>
#include <functional>

class CatalogueUpdate;
class DetailsPage;
class DirectoryListPage;
class DownloadPage;
class FeedAddressPage;
class FeedDownload;
class MessagePage;
class NewScriptPage;
class OptionsPage;
class QLabel;
class QPushButton;
class QTimer;
class ReplyPageView;
class SubmissionLogPage;
class ScriptListing;
class SubmissionRun;
struct FeedDetails;
struct UpdateOutcome;

// The wizard window: a header band, one visible page and the Back / Next /
// Cancel row. It only shows the work: the feed download, the catalogue
// update and the submission run are engines it starts and listens to.
class WizardWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardWindow)
public:
    // A directory list is still being read; Next is disabled meanwhile.
    bool isListingDirectories() const;

    // programFolder holds settings.dat, the scripts folder and the Cache
    // folder. In debug mode the page number shows and Cancel never asks.
    explicit WizardWindow(const QString &programFolder, bool debugMode, QWidget *parent = nullptr);
    ~WizardWindow() override;

    WizardPage currentPage() const { return m_current; }
    // Enters page as Next or Back would once they have chosen it: runs its
    // entry actions, shows it and gives it the focus.
    void enterPage(WizardPage page);
    // The page's widget, built the first time it is asked for.
    QWidget *pageWidget(WizardPage page);

protected:
    void closeEvent(QCloseEvent *event) override;

public slots:
    void reject() override;

private:
    void buildChrome();
    // Pages are built on first use: the window starts with the first one only.
    void buildPage(WizardPage page);
    void addPage(WizardPage page, QWidget *widget);
    DirectoryListPage *addListPage(WizardPage page, DirectoryListPage *list);
    DetailsPage *addDetailsPage(WizardPage page, DetailsPage *details);
    void connectMainMenuButton(QPushButton *button);
    void connectEngines();

    // The pages the window works with, each built on first use.
    template <typename T> T *built(WizardPage page, T *const &member)
    {
        if (!member)
            buildPage(page);
        return member;
    }
    OptionsPage *taskMenu() { return built(WizardPage::TaskMenu, m_taskMenu); }
    FeedAddressPage *automaticFeed() { return built(WizardPage::AutomaticFeed, m_automaticFeed); }
    DirectoryListPage *automaticDirectories()
    {
        return built(WizardPage::AutomaticDirectories, m_automaticDirectories);
    }
    FeedAddressPage *manualFeed() { return built(WizardPage::ManualFeed, m_manualFeed); }
    DownloadPage *feedDownloadPage() { return built(WizardPage::FeedDownload, m_feedDownloadPage); }
    DetailsPage *authorPage() { return built(WizardPage::AuthorDetails, m_authorPage); }
    DetailsPage *titlePage() { return built(WizardPage::FeedDetails, m_titlePage); }
    DetailsPage *descriptionPage()
    {
        return built(WizardPage::DescriptionDetails, m_descriptionPage);
    }
    DirectoryListPage *manualDirectories()
    {
        return built(WizardPage::ManualDirectories, m_manualDirectories);
    }
    DownloadPage *updatePage() { return built(WizardPage::CatalogueUpdate, m_updatePage); }
    MessagePage *updateFinished() { return built(WizardPage::UpdateFinished, m_updateFinished); }
    SubmissionLogPage *logPage() { return built(WizardPage::SubmissionLog, m_logPage); }
    QPushButton *submitAnotherButton()
    {
        return built(WizardPage::SubmissionFinished, m_submitAnotherButton);
    }
    OptionsPage *upkeepMenu() { return built(WizardPage::UpkeepMenu, m_upkeepMenu); }
    OptionsPage *newScriptKind() { return built(WizardPage::NewScriptKind, m_newScriptKind); }
    NewScriptPage *newScript() { return built(WizardPage::NewScriptDetails, m_newScript); }
    DirectoryListPage *removeList() { return built(WizardPage::RemoveScripts, m_removeList); }
    MessagePage *scriptsRemoved() { return built(WizardPage::ScriptsRemoved, m_scriptsRemoved); }

    void goNext();
    void goBack();
    void cancel();
    void restartAt(WizardPage page);
    bool validateCurrentPage();
    void runEntryActions(WizardPage page);
    void focusCurrentPage();
    void updateNextFromChecks(DirectoryListPage *page);
    void setFinishing();

    // Fills page's list off the interface thread (unless it is already filled
    // and reload is false). Next waits meanwhile: pressed on a half-read list
    // it would submit to nothing. Once the list is in, whenListed sets Next
    // if page is still the one shown; without one, Next gets back the state
    // it had when the listing began.
    void loadDirectories(DirectoryListPage *page, ScriptKind kind, const ScriptListOptions &options,
        bool reload, std::function<void()> whenListed = {});
    void showListing(DirectoryListPage *page, const QVector<ScriptEntry> &entries);
    void storeEntries();
    void startSubmission();
    void addLogRow(const SubmissionLogRow &row);
    void showPendingLogRows();
    void endSubmission();
    void saveLog();
    void copyLog();
    void showReplyPage(bool show, const QString &path = {});

    void onFeedDownloaded(const FeedDetails &details);
    void onFeedDownloadFailed();
    void onCatalogueUpdated(int writtenCount, const UpdateOutcome &outcome);
    void onCatalogueUpdateFailed();

    const bool m_debugMode;
    Settings m_settings;
    ScriptCatalogue m_catalogue;
    const QString m_cacheFolder;

    WizardPage m_current = WizardPage::TaskMenu;
    WizardPage m_previous = WizardPage::TaskMenu;
    ScriptKind m_task = ScriptKind::Automatic;
    // The manual feed address differs from the one last downloaded.
    bool m_feedNeedsDownload = true;
    // The program, not the user, is filling a list: that must not steer Next.
    bool m_fillingList = false;

    QLabel *m_pageNumber = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_resultBackButton = nullptr;
    QPushButton *m_openInBrowserButton = nullptr;
    ReplyPageView *m_resultView = nullptr;

    QMap<WizardPage, QWidget *> m_pages;
    OptionsPage *m_taskMenu = nullptr;
    FeedAddressPage *m_automaticFeed = nullptr;
    DirectoryListPage *m_automaticDirectories = nullptr;
    FeedAddressPage *m_manualFeed = nullptr;
    DownloadPage *m_feedDownloadPage = nullptr;
    DetailsPage *m_authorPage = nullptr;
    DetailsPage *m_titlePage = nullptr;
    DetailsPage *m_descriptionPage = nullptr;
    DirectoryListPage *m_manualDirectories = nullptr;
    DownloadPage *m_updatePage = nullptr;
    MessagePage *m_updateFinished = nullptr;
    SubmissionLogPage *m_logPage = nullptr;
    QPushButton *m_submitAnotherButton = nullptr;
    OptionsPage *m_upkeepMenu = nullptr;
    OptionsPage *m_newScriptKind = nullptr;
    NewScriptPage *m_newScript = nullptr;
    DirectoryListPage *m_removeList = nullptr;
    MessagePage *m_scriptsRemoved = nullptr;

    FeedDownload *m_feedDownload = nullptr;
    CatalogueUpdate *m_catalogueUpdate = nullptr;
    SubmissionRun *m_submissionRun = nullptr;
    QHash<DirectoryListPage *, ScriptListing *> m_listings;
    // Log rows written since the last frame, and the timer that shows them.
    QVector<SubmissionLogRow> m_pendingLogRows;
    QTimer *m_logRowTimer = nullptr;
    QHash<DirectoryListPage *, std::function<void()>> m_whenListed;
};
