#include "ui/WizardWindow.h"

#include "catalogue/CatalogueUpdate.h"
#include "catalogue/ScriptListing.h"
#include "feed/FeedDownload.h"
#include "submit/SubmissionRun.h"
#include "ui/DetailsPage.h"
#include "ui/Dialogs.h"
#include "ui/EndProgram.h"
#include "ui/DirectoryListModel.h"
#include "ui/DirectoryListPage.h"
#include "ui/DownloadPage.h"
#include "ui/EventLoopProbe.h"
#include "ui/FeedAddressPage.h"
#include "ui/FieldValidation.h"
#include "ui/MessagePage.h"
#include "ui/NewScriptPage.h"
#include "ui/OptionsPage.h"
#include "ui/ReplyPageView.h"
#include "ui/SubmissionLogModel.h"
#include "ui/SubmissionLogPage.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kTitle = QStringLiteral("Quillmere");
const QString kExitQuestion = QStringLiteral("This will close the wizard, are you sure?");
const QString kNextCaption = QStringLiteral("&Next >");
const QString kFinishCaption = QStringLiteral("&Finish");
const QString kEmailPattern = QStringLiteral("*@*.*");
// Feeds and directories are served over plain HTTP or over TLS.
const QStringList kWebPatterns { QStringLiteral("http://*.*"), QStringLiteral("https://*.*") };

// Writes the script the details page describes; when that fails the user is
// told which file and why, and false keeps the wizard where it is.
bool addNewScript(
    QWidget *parent, ScriptCatalogue &catalogue, ScriptKind kind, const NewScriptPage &details)
{
    QString error;
    if (catalogue.addScript(
            kind, details.directoryName(), details.location(), details.postData(), &error))
        return true;
    const QString path = catalogue.folder() + QLatin1Char('/')
        + ScriptCatalogue::newScriptFileName(kind, details.directoryName());
    MessageBox::inform(parent,
        QStringLiteral("The script could not be saved to %1: %2.\n\nIt has not been added to "
                       "the list of directories and search engines.")
            .arg(path, error));
    return false;
}

// The line between the bands and the page.
const QColor kBandLine(0xa0, 0xa0, 0xa0);

// Paints widget in one colour. A palette rather than a style sheet: one style
// sheet anywhere puts every widget of the window through the style sheet
// machinery, which costs memory and start-up time for two plain lines.
QWidget *fillWith(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

} // namespace

// Resources live in the ui library; a static library must register them by name.
static void initResources()
{
    Q_INIT_RESOURCE(quillmere);
}

WizardWindow::WizardWindow(const QString &programFolder, bool debugMode, QWidget *parent)
    : QDialog(parent)
    , m_debugMode(debugMode)
    , m_settings(programFolder + QStringLiteral("/settings.dat"))
    , m_catalogue(programFolder + QStringLiteral("/scripts"))
    , m_cacheFolder(programFolder + QStringLiteral("/Cache"))
    , m_feedDownload(new FeedDownload(this))
    , m_catalogueUpdate(new CatalogueUpdate(this))
    , m_submissionRun(new SubmissionRun(this))
    , m_logRowTimer(new QTimer(this))
{
    initResources();
    EventLoopProbe::startIfAsked(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/images/icon32.png"), QSize(32, 32));
    setWindowIcon(icon);
    QFont body = font();
    body.setPixelSize(11);
    setFont(body);
    setWindowTitle(kTitle);

    buildChrome();
    connectEngines();
    m_logRowTimer->setSingleShot(true);
    m_logRowTimer->setInterval(16); // one frame at 60 Hz
    connect(m_logRowTimer, &QTimer::timeout, this, &WizardWindow::showPendingLogRows);
    if (m_debugMode)
        m_pageNumber->show();
    enterPage(WizardPage::TaskMenu);
}

WizardWindow::~WizardWindow() = default;

void WizardWindow::buildChrome()
{
    setFixedSize(494, 359);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("headerBand"));
    header->setGeometry(-16, -8, 520, 73);
    fillWith(header, Qt::white);
    fillWith(new QWidget(header), kBandLine)->setGeometry(0, 72, 520, 1);

    auto *title = new QLabel(kTitle, header);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setGeometry(32, 12, 300, 16);

    auto *subtitle = new QLabel(
        QStringLiteral("This wizard will guide you through the process of submitting the RSS "
                       "feed for your site or blog to numerous online directories and search "
                       "engines."),
        header);
    subtitle->setObjectName(QStringLiteral("subtitleLabel"));
    subtitle->setWordWrap(true);
    subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    subtitle->setGeometry(48, 28, 398, 42);

    auto *image = new QLabel(header);
    image->setObjectName(QStringLiteral("headerImage"));
    image->setPixmap(QPixmap(QStringLiteral(":/images/header.png")));
    image->setGeometry(450, 13, 49, 51);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("buttonBand"));
    footer->setGeometry(-8, 304, 520, 65);
    fillWith(new QWidget(footer), kBandLine)->setGeometry(0, 0, 520, 1);

    m_pageNumber = new QLabel(QStringLiteral("0"), footer);
    m_pageNumber->setObjectName(QStringLiteral("pageNumberLabel"));
    m_pageNumber->setGeometry(16, 24, 40, 13);
    m_pageNumber->setForegroundRole(QPalette::PlaceholderText);
    m_pageNumber->hide();

    const auto button = [this](const char *name, const char *caption, int left) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 325, 81, 25);
        return b;
    };
    m_backButton = button("backButton", "< &Back", 231);
    m_nextButton = button("nextButton", "&Next >", 312);
    m_cancelButton = button("cancelButton", "&Cancel", 408);
    m_backButton->setEnabled(false);
    m_nextButton->setDefault(true);
    m_resultBackButton = button("resultBackButton", "&Back", 208);
    m_resultBackButton->hide();
    m_openInBrowserButton = button("openInBrowserButton", "Open in B&rowser", 297);
    m_openInBrowserButton->resize(111, 25);
    m_openInBrowserButton->hide();

    connect(m_backButton, &QPushButton::clicked, this, &WizardWindow::goBack);
    connect(m_nextButton, &QPushButton::clicked, this, &WizardWindow::goNext);
    connect(m_cancelButton, &QPushButton::clicked, this, &WizardWindow::cancel);
    connect(m_resultBackButton, &QPushButton::clicked, this, [this] { showReplyPage(false); });
    connect(m_openInBrowserButton, &QPushButton::clicked, this, [this] {
        if (m_resultView)
            m_resultView->openInBrowser();
    });
}

void WizardWindow::enterPage(WizardPage page)
{
    m_current = page;
    m_pageNumber->setText(QString::number(int(page)));
    m_pageNumber->adjustSize();
    m_cancelButton->setEnabled(true);

    if (page != WizardPage::End)
        pageWidget(page);
    m_fillingList = true;
    runEntryActions(page);
    m_fillingList = false;
    if (page == WizardPage::End) {
        EndProgram::now();
        return;
    }

    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it.key() == page) {
            it.value()->show();
            it.value()->raise();
        } else {
            it.value()->hide();
        }
    }
    focusCurrentPage();
    m_previous = page;
}

void WizardWindow::runEntryActions(WizardPage page)
{
    switch (page) {
    case WizardPage::TaskMenu:
        m_backButton->setEnabled(false);
        break;
    case WizardPage::AutomaticFeed:
        // Only when coming from the menu: going back to correct the e-mail
        // address must not replace the feed the user typed.
        if (m_previous == WizardPage::TaskMenu)
            automaticFeed()->setRecentFeeds(m_settings.recentFeeds());
        if (automaticFeed()->email().isEmpty())
            automaticFeed()->setEmail(m_settings.value(SettingsKey::Email));
        break;
    case WizardPage::AutomaticDirectories:
        automaticDirectories()->setListsBlogDirectories(true);
        m_task = ScriptKind::Automatic;
        loadDirectories(automaticDirectories(), ScriptKind::Automatic, {}, false);
        break;
    case WizardPage::ManualFeed:
        // Only when coming from the menu: going back to correct the address
        // must not replace what the user typed.
        if (m_previous == WizardPage::TaskMenu)
            manualFeed()->setRecentFeeds(m_settings.recentFeeds());
        break;
    case WizardPage::FeedDownload:
        m_backButton->setEnabled(false);
        m_nextButton->setEnabled(false);
        feedDownloadPage()->setStatus(QStringLiteral("Connecting to feed .."));
        feedDownloadPage()->resetProgress();
        m_feedDownload->start(manualFeed()->feedAddress(), m_settings.httpTimeouts());
        break;
    case WizardPage::ManualDirectories:
        m_task = ScriptKind::Manual;
        loadDirectories(manualDirectories(), ScriptKind::Manual, {}, false);
        break;
    case WizardPage::CatalogueUpdate:
        m_backButton->setEnabled(false);
        m_nextButton->setEnabled(false);
        updatePage()->setStatus(
            QStringLiteral("Connecting to the '") + kTitle + QStringLiteral(" Update' server .."));
        updatePage()->resetProgress();
        m_catalogueUpdate->start(
            m_settings.updateServer(), m_catalogue.folder(), m_settings.httpTimeouts());
        break;
    case WizardPage::SubmissionFinished:
        submitAnotherButton()->setText(QStringLiteral("&Submit another feed ")
            + (m_task == ScriptKind::Manual ? QStringLiteral("manually")
                                            : QStringLiteral("automatically")));
        setFinishing();
        m_nextButton->setEnabled(true);
        break;
    case WizardPage::UpdateFinished:
        setFinishing();
        m_nextButton->setEnabled(true);
        break;
    case WizardPage::SubmissionLog:
        storeEntries();
        m_backButton->setEnabled(false);
        m_nextButton->setEnabled(false);
        startSubmission();
        break;
    case WizardPage::NewScriptSaved:
        setFinishing();
        break;
    case WizardPage::RemoveScripts: {
        m_nextButton->setEnabled(false);
        ScriptListOptions options;
        options.forRemoval = true;
        loadDirectories(removeList(), ScriptKind::Automatic, options, false);
        break;
    }
    case WizardPage::ScriptsRemoved: {
        int removed = 0;
        for (const ScriptEntry &entry : removeList()->model()->entries()) {
            if (entry.checked && m_catalogue.removeScript(entry.key))
                ++removed;
        }
        scriptsRemoved()->setResult(QString::number(removed)
            + QStringLiteral(" directories successfully removed from listing."));
        setFinishing();
        break;
    }
    default:
        break;
    }
}

void WizardWindow::setFinishing()
{
    m_backButton->setEnabled(false);
    m_nextButton->setText(kFinishCaption);
    m_cancelButton->setEnabled(false);
}

void WizardWindow::focusCurrentPage()
{
    // Focus requests on hidden or disabled widgets are silently ignored by Qt.
    switch (m_current) {
    case WizardPage::TaskMenu:
        taskMenu()->focusChosen();
        break;
    case WizardPage::AutomaticFeed:
    case WizardPage::ManualFeed:
        static_cast<FeedAddressPage *>(m_pages.value(m_current))->focusFirstField();
        break;
    case WizardPage::AutomaticDirectories:
        automaticDirectories()->listView()->setFocus();
        break;
    case WizardPage::ManualDirectories:
        manualDirectories()->listView()->setFocus();
        break;
    case WizardPage::AuthorDetails:
    case WizardPage::FeedDetails:
    case WizardPage::DescriptionDetails:
        static_cast<DetailsPage *>(m_pages.value(m_current))->focusFirstField();
        break;
    default:
        if (QWidget *page = m_pages.value(m_current))
            page->setFocus();
        break;
    }
}

void WizardWindow::cancel()
{
    if (m_current == WizardPage::TaskMenu || m_debugMode) {
        EndProgram::now();
        return;
    }
    if (MessageBox::ask(this, kExitQuestion) == MessageBox::Answer::Yes)
        EndProgram::now();
}

void WizardWindow::goNext()
{
    if (!validateCurrentPage()) {
        focusCurrentPage();
        return;
    }
    int branch = 0;
    switch (m_current) {
    case WizardPage::TaskMenu:
        branch = taskMenu()->chosen();
        break;
    case WizardPage::UpkeepMenu:
        branch = upkeepMenu()->chosen();
        break;
    case WizardPage::ManualFeed:
        branch = m_feedNeedsDownload ? 0 : 1;
        break;
    case WizardPage::NewScriptKind:
        newScript()->setKind(
            newScriptKind()->chosen() == 1 ? ScriptKind::Manual : ScriptKind::Automatic);
        break;
    case WizardPage::NewScriptDetails:
        // The next page says the script was added, so it is written first: when
        // it cannot be, the user is told why and stays here with the details
        // still typed in, to try again or cancel.
        if (!addNewScript(this, m_catalogue,
                newScriptKind()->chosen() == 1 ? ScriptKind::Manual : ScriptKind::Automatic,
                *newScript())) {
            focusCurrentPage();
            return;
        }
        break;
    default:
        break;
    }
    const WizardPage next = StepTable::next(m_current, branch);
    m_backButton->setEnabled(true);
    enterPage(next);
}

void WizardWindow::goBack()
{
    const WizardPage previous = StepTable::back(m_current);
    if (previous == WizardPage::TaskMenu)
        m_backButton->setEnabled(false);
    m_nextButton->setEnabled(true);
    enterPage(previous);
}

void WizardWindow::restartAt(WizardPage page)
{
    m_submissionRun->stop();
    m_pendingLogRows.clear();
    m_logRowTimer->stop();
    logPage()->model()->clear();
    m_backButton->setEnabled(true);
    m_nextButton->setEnabled(true);
    m_nextButton->setText(kNextCaption);
    enterPage(page);
}

bool WizardWindow::validateCurrentPage()
{
    QVector<FieldCheck> checks;
    const FieldCheck feedLocation { {}, QStringLiteral("- Feed Location"), kWebPatterns,
        QStringLiteral("- Feed Location is invalid") };
    const FieldCheck email { {}, QStringLiteral("- E-Mail Address"), { kEmailPattern },
        QStringLiteral("- E-Mail Address is invalid") };
    const auto with = [](FieldCheck check, const QString &text) {
        check.text = text;
        return check;
    };
    switch (m_current) {
    case WizardPage::AutomaticFeed:
        checks = { with(email, automaticFeed()->email()),
            with(feedLocation, automaticFeed()->feedAddress()) };
        break;
    case WizardPage::ManualFeed:
        checks = { with(feedLocation, manualFeed()->feedAddress()) };
        break;
    case WizardPage::AuthorDetails:
        checks = { { authorPage()->text(0), QStringLiteral("- Author Name"), {}, {} },
            with(email, authorPage()->text(1)) };
        break;
    case WizardPage::FeedDetails:
        checks = { { titlePage()->text(0), QStringLiteral("- Feed Title"), {}, {} },
            { titlePage()->text(1), QStringLiteral("- Feed Location"), {}, {} } };
        break;
    case WizardPage::DescriptionDetails:
        checks = { { descriptionPage()->text(0), QStringLiteral("- Feed Description"), {}, {} } };
        break;
    case WizardPage::NewScriptDetails: {
        const QString location = QStringLiteral("- ") + newScript()->locationName();
        checks = { { newScript()->directoryName(), QStringLiteral("- Directory Name"), {}, {} },
            { newScript()->location(), location, kWebPatterns,
                location + QStringLiteral(" is invalid") } };
        break;
    }
    default:
        return true;
    }
    const QString problems = fieldProblems(checks);
    if (problems.isEmpty())
        return true;
    MessageBox::inform(this, fieldProblemMessage(problems));
    return false;
}

void WizardWindow::updateNextFromChecks(DirectoryListPage *page)
{
    // A list being filled by the program leaves Next as the page's entry set it.
    if (m_fillingList)
        return;
    m_nextButton->setEnabled(page->model()->checkedCount() >= 1);
}

bool WizardWindow::isListingDirectories() const
{
    for (const ScriptListing *listing : m_listings) {
        if (listing->isRunning())
            return true;
    }
    return false;
}

void WizardWindow::loadDirectories(DirectoryListPage *page, ScriptKind kind,
    const ScriptListOptions &options, bool reload, std::function<void()> whenListed)
{
    ScriptListing *listing = m_listings.value(page);
    if (!reload) {
        // Entering the page while its list is read (a reload its entry
        // started, say) keeps that reading and what it does to Next.
        if (listing->isRunning())
            m_nextButton->setEnabled(false);
        if (listing->isRunning() || page->model()->rowCount() > 0)
            return;
    }
    if (!whenListed) {
        const bool nextEnabled = m_nextButton->isEnabled();
        whenListed = [this, nextEnabled] { m_nextButton->setEnabled(nextEnabled); };
    }
    m_whenListed.insert(page, std::move(whenListed));
    m_nextButton->setEnabled(false);
    listing->start(m_catalogue, kind, options);
}

void WizardWindow::showListing(DirectoryListPage *page, const QVector<ScriptEntry> &entries)
{
    DirectoryListModel *model = page->model();
    m_fillingList = true;
    model->setEntries(entries);
    m_fillingList = false;
    if (model->rowCount() > 0)
        page->listView()->setCurrentIndex(model->index(0));
    const std::function<void()> whenListed = m_whenListed.take(page);
    if (m_pages.value(m_current) == page && whenListed)
        whenListed();
}

void WizardWindow::closeEvent(QCloseEvent *event)
{
    // A close request never closes the window itself; Cancel decides whether the program ends.
    event->ignore();
    cancel();
}

void WizardWindow::reject()
{
    // Esc presses Cancel, so it does nothing while Cancel is disabled or hidden.
    if (m_cancelButton->isEnabled() && !m_cancelButton->isHidden())
        cancel();
}
