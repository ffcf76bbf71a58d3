// Builds the wizard's pages, each the first time it is needed, and wires
// their controls to the window.
#include "ui/WizardWindow.h"

#include "catalogue/ScriptListing.h"
#include "ui/DetailsPage.h"
#include "ui/DirectoryListPage.h"
#include "ui/DownloadPage.h"
#include "ui/FeedAddressPage.h"
#include "ui/MessagePage.h"
#include "ui/NewScriptPage.h"
#include "ui/OptionsPage.h"
#include "ui/SubmissionLogPage.h"

#include <QPushButton>

namespace {

constexpr int kPageLeft = 40, kPageTop = 72, kPageWidth = 417, kPageHeight = 225;

const QString kChooseText = QStringLiteral(
    "Select which online directories and search engines you would like to submit your RSS "
    "feed to. Please note that some directories may list your feed instantly, while other "
    "directories may require manual approval.");

QString readyText(const QString &adverb)
{
    return QStringLiteral("The wizard is now ready to ") + adverb
        + QStringLiteral(" submit your feed to the selected online directories and search "
                         "engines. Please note that this process may take a few minutes. It is "
                         "recommended that you are patient throughout the submission process.");
}

} // namespace

void WizardWindow::addPage(WizardPage page, QWidget *widget)
{
    widget->setObjectName(QStringLiteral("page%1").arg(int(page)));
    widget->setGeometry(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->hide();
    m_pages.insert(page, widget);
}

QWidget *WizardWindow::pageWidget(WizardPage page)
{
    if (!m_pages.contains(page))
        buildPage(page);
    return m_pages.value(page);
}

DirectoryListPage *WizardWindow::addListPage(WizardPage page, DirectoryListPage *list)
{
    addPage(page, list);
    auto *listing = new ScriptListing(this);
    m_listings.insert(list, listing);
    connect(listing, &ScriptListing::listed, this,
        [this, list](const QVector<ScriptEntry> &entries) { showListing(list, entries); });
    connect(list, &DirectoryListPage::checksChanged, this,
        [this, list] { updateNextFromChecks(list); });
    return list;
}

DetailsPage *WizardWindow::addDetailsPage(WizardPage page, DetailsPage *details)
{
    addPage(page, details);
    connect(details, &DetailsPage::submitRequested, this, [this] {
        if (m_nextButton->isEnabled() && m_nextButton->isVisible())
            m_nextButton->click();
    });
    return details;
}

void WizardWindow::connectMainMenuButton(QPushButton *button)
{
    connect(button, &QPushButton::clicked, this, [this] { restartAt(WizardPage::TaskMenu); });
}

void WizardWindow::buildPage(WizardPage page)
{
    switch (page) {
    case WizardPage::TaskMenu:
        m_taskMenu = new OptionsPage(QString(),
            { { QStringLiteral("automaticTaskOption"),
                  QStringLiteral("&Automatically submit your RSS feed to online directories"),
                  QStringLiteral(
                      "Select this option if you would like to automatically submit your "
                      "RSS feed to numerous online directories and search engines.") },
                { QStringLiteral("manualTaskOption"),
                    QStringLiteral("&Manually submit your RSS feed to online directories"),
                    QStringLiteral(
                        "Select this option if you would like to systematically send your "
                        "RSS feed to online directories and search engines that require "
                        "manual submissions.") },
                { QStringLiteral("upkeepTaskOption"),
                    QStringLiteral("&Add, remove or automatically update online directories"),
                    QStringLiteral("Select this option if you would like to add or remove custom "
                                   "directories. You can also use this feature to automatically "
                                   "download the latest directories.") } },
            this);
        addPage(page, m_taskMenu);
        break;
    case WizardPage::AutomaticFeed:
        m_automaticFeed = new FeedAddressPage(
            QStringLiteral("You must enter the location where the RSS Feed is located on the "
                           "internet and an email address. The email address is used along "
                           "with the RSS Feed just in case an error occurs during the "
                           "transfer."),
            FeedAddressPage::Fields::EmailAndFeed, QStringLiteral("automaticFeedBox"), this);
        addPage(page, m_automaticFeed);
        break;
    case WizardPage::AutomaticDirectories:
        m_automaticDirectories = addListPage(page,
            new DirectoryListPage(kChooseText, QStringLiteral("automaticDirectoryList"),
                QStringLiteral("Automatic submission directories"),
                DirectoryListPage::Extras::BlogFilter, this));
        // The reload ticks every entry again (or empties the list): Next
        // follows, so it is never disabled beside ticked entries or enabled
        // beside none.
        connect(m_automaticDirectories, &DirectoryListPage::blogFilterToggled, this,
            [this](bool listsBlogs) {
                ScriptListOptions options;
                options.hideBlogDirectories = !listsBlogs;
                loadDirectories(m_automaticDirectories, ScriptKind::Automatic, options, true,
                    [this] { updateNextFromChecks(m_automaticDirectories); });
            });
        break;
    case WizardPage::AutomaticReady:
        addPage(page,
            new MessagePage({ readyText(QStringLiteral("automatically")),
                                QStringLiteral("Click 'Next' to submit your RSS feed ..") },
                this));
        break;
    case WizardPage::ManualFeed:
        m_manualFeed = new FeedAddressPage(
            QStringLiteral("You must enter the address of the RSS feed. This information is "
                           "then used to automatically fill in the online forms within "
                           "online directories and search engines."),
            FeedAddressPage::Fields::FeedOnly, QStringLiteral("manualFeedBox"), this);
        addPage(page, m_manualFeed);
        connect(m_manualFeed, &FeedAddressPage::feedAddressEdited, this,
            [this] { m_feedNeedsDownload = true; });
        break;
    case WizardPage::FeedDownload:
        m_feedDownloadPage = new DownloadPage(
            QStringLiteral("The wizard is now downloading the RSS Feed to automatically "
                           "generate the information required when manually sending "
                           "your feed to online directories and search engines. Please be "
                           "patient as this process may take a few moments."),
            QStringLiteral("feedDownload"), QStringLiteral("Download progress"), this);
        addPage(page, m_feedDownloadPage);
        break;
    case WizardPage::AuthorDetails:
        m_authorPage = addDetailsPage(page,
            new DetailsPage(QStringLiteral("Feed Author and Contact Information"),
                { QStringLiteral("authorNameBox"), QStringLiteral("Author Name") },
                { QStringLiteral("authorEmailBox"), QStringLiteral("E-Mail Address") }, false,
                this));
        break;
    case WizardPage::FeedDetails:
        m_titlePage = addDetailsPage(page,
            new DetailsPage(QStringLiteral("Feed Name and Location Information"),
                { QStringLiteral("feedTitleBox"), QStringLiteral("Feed Title") },
                { QStringLiteral("feedLocationBox"), QStringLiteral("Feed Location") }, true,
                this));
        break;
    case WizardPage::DescriptionDetails:
        m_descriptionPage = addDetailsPage(page,
            new DetailsPage(QStringLiteral("Feed Description and Keyword Information"),
                { QStringLiteral("descriptionBox"), QStringLiteral("Description"), true },
                { QStringLiteral("keywordsBox"), QStringLiteral("Keywords"), true }, false, this));
        break;
    case WizardPage::ManualDirectories:
        m_manualDirectories = addListPage(page,
            new DirectoryListPage(kChooseText, QStringLiteral("manualDirectoryList"),
                QStringLiteral("Manual submission directories"),
                DirectoryListPage::Extras::BlogFilter, this));
        connect(m_manualDirectories, &DirectoryListPage::blogFilterToggled, this,
            [this](bool listsBlogs) {
                ScriptListOptions options;
                options.hideBlogDirectories = !listsBlogs;
                loadDirectories(m_manualDirectories, ScriptKind::Manual, options, true,
                    [this] { updateNextFromChecks(m_manualDirectories); });
            });
        break;
    case WizardPage::ManualReady:
        addPage(page,
            new MessagePage({ readyText(QStringLiteral("manually")),
                                QStringLiteral("Click 'Next' to submit your RSS feed ..") },
                this));
        break;
    case WizardPage::CatalogueUpdate:
        m_updatePage = new DownloadPage(
            QStringLiteral("The wizard will now guide you through the process of updating "
                           "your listing of online directories and search engines. This "
                           "process may take a few moments."),
            QStringLiteral("update"), QStringLiteral("Update progress"), this);
        addPage(page, m_updatePage);
        break;
    case WizardPage::UpdateFinished: {
        m_updateFinished = new MessagePage(
            { QStringLiteral("The latest update has been downloaded and added to your listing "
                             "of online directories and search engines. The process returned "
                             "the following message:") },
            this);
        m_updateFinished->addResultLine(QStringLiteral("updateResultLabel"), true);
        QPushButton *updateMenu = m_updateFinished->addButton(
            QStringLiteral("updateMainMenuButton"), QStringLiteral("&Return to Main Menu"));
        addPage(page, m_updateFinished);
        connectMainMenuButton(updateMenu);
        break;
    }
    case WizardPage::SubmissionLog:
        m_logPage = new SubmissionLogPage(this);
        addPage(page, m_logPage);
        connect(m_logPage, &SubmissionLogPage::saveLogClicked, this, &WizardWindow::saveLog);
        connect(m_logPage, &SubmissionLogPage::copyLogClicked, this, &WizardWindow::copyLog);
        connect(m_logPage, &SubmissionLogPage::replyPageRequested, this,
            [this](const QString &path) { showReplyPage(true, path); });
        break;
    case WizardPage::SubmissionFinished: {
        auto *submitted = new MessagePage(
            { QStringLiteral("The wizard has submitted your feed to the selected online "
                             "directories and search engines. You can submit another feed by "
                             "using the 'Submit another feed' button below or you can close "
                             "this wizard by clicking the 'Finish' button.") },
            this);
        m_submitAnotherButton = submitted->addButton(QStringLiteral("submitAnotherButton"),
            QStringLiteral("&Submit another feed automatically"));
        QPushButton *submittedMenu = submitted->addButton(
            QStringLiteral("submittedMainMenuButton"), QStringLiteral("&Return to Main Menu"));
        addPage(page, submitted);
        connectMainMenuButton(submittedMenu);
        connect(m_submitAnotherButton, &QPushButton::clicked, this, [this] {
            restartAt(m_task == ScriptKind::Automatic ? WizardPage::AutomaticFeed
                                                      : WizardPage::ManualFeed);
        });
        break;
    }
    case WizardPage::UpkeepMenu:
        m_upkeepMenu = new OptionsPage(QString(),
            { { QStringLiteral("addDirectoryOption"),
                  QStringLiteral("&Add a new online directory or search engine"),
                  QStringLiteral(
                      "Select this option to add a new online directory or search engine "
                      "to the list of manual or automatic submission lists. Advanced users "
                      "only.") },
                { QStringLiteral("removeDirectoryOption"),
                    QStringLiteral("&Remove an existing online directory or search engine"),
                    QStringLiteral("Select this option to remove an existing online directory or "
                                   "search engine from the list of manual or automatic submission "
                                   "lists. Advanced users only.") },
                { QStringLiteral("updateCatalogueOption"),
                    QStringLiteral("&Automatically update online directories and search engines"),
                    QStringLiteral("Select this option to automatically download the latest online "
                                   "directories and search engines from the Quillmere Update "
                                   "server.") } },
            this);
        addPage(page, m_upkeepMenu);
        break;
    case WizardPage::NewScriptKind:
        m_newScriptKind = new OptionsPage(
            QStringLiteral(
                "You can add a new automatic or manual submission script using this part "
                "of the wizard. Be warned that it is only recommended for advanced users. "
                "The automatic submission script links to the ping RPC address, while the "
                "manual submission script links to the method statement within the html "
                "<post> command."),
            { { QStringLiteral("automaticScriptOption"),
                  QStringLiteral("&Automatic submission script"), QString() },
                { QStringLiteral("manualScriptOption"), QStringLiteral("&Manual submission script"),
                    QString() } },
            this);
        addPage(page, m_newScriptKind);
        break;
    case WizardPage::NewScriptDetails:
        m_newScript = new NewScriptPage(this);
        addPage(page, m_newScript);
        break;
    case WizardPage::NewScriptSaved: {
        auto *saved = new MessagePage(
            { QStringLiteral("The script has been added to the list of directories and search "
                             "engines. The next time you submit a feed this script will be "
                             "available.") },
            this);
        QPushButton *addAnother = saved->addButton(
            QStringLiteral("addAnotherButton"), QStringLiteral("&Add another directory"));
        QPushButton *savedMenu = saved->addButton(
            QStringLiteral("addedMainMenuButton"), QStringLiteral("&Return to Main Menu"));
        addPage(page, saved);
        connectMainMenuButton(savedMenu);
        connect(addAnother, &QPushButton::clicked, this, [this] {
            newScript()->clear();
            newScriptKind()->choose(0);
            restartAt(WizardPage::NewScriptKind);
        });
        break;
    }
    case WizardPage::RemoveScripts:
        m_removeList = addListPage(page,
            new DirectoryListPage(
                QStringLiteral("The wizard will guide you through the process of removing "
                               "existing submission scripts from the list of online directories "
                               "and search engines. Simply select which script you would like to "
                               "remove and then click 'Next'."),
                QStringLiteral("removeScriptList"), QStringLiteral("Submission scripts to remove"),
                DirectoryListPage::Extras::KindChoice, this));
        connect(m_removeList, &DirectoryListPage::kindChosen, this, [this](int kind) {
            ScriptListOptions options;
            options.forRemoval = true;
            loadDirectories(m_removeList, kind == 1 ? ScriptKind::Manual : ScriptKind::Automatic,
                options, true, [this] { m_nextButton->setEnabled(false); });
        });
        break;
    case WizardPage::ScriptsRemoved: {
        m_scriptsRemoved = new MessagePage({}, this);
        m_scriptsRemoved->addResultLine(QStringLiteral("removedResultLabel"), false);
        QPushButton *removeAnother = m_scriptsRemoved->addButton(
            QStringLiteral("removeAnotherButton"), QStringLiteral("&Remove another directory"));
        QPushButton *removedMenu = m_scriptsRemoved->addButton(
            QStringLiteral("removedMainMenuButton"), QStringLiteral("&Return to Main Menu"));
        addPage(page, m_scriptsRemoved);
        connectMainMenuButton(removedMenu);
        connect(removeAnother, &QPushButton::clicked, this, [this] {
            removeList()->chooseKind(0);
            ScriptListOptions options;
            options.forRemoval = true;
            // Nothing is ticked in a fresh removal list.
            loadDirectories(m_removeList, ScriptKind::Automatic, options, true,
                [this] { m_nextButton->setEnabled(false); });
            restartAt(WizardPage::RemoveScripts);
        });
        break;
    }
    case WizardPage::End:
        break;
    }
}
