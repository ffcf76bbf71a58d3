// The window's side of the work: starting the engines and showing what they report.
#include "ui/WizardWindow.h"

#include "catalogue/CatalogueUpdate.h"
#include "catalogue/UpdateFile.h"
#include "feed/FeedDownload.h"
#include "submit/SubmissionRun.h"
#include "text/TextFile.h"
#include "ui/DetailsPage.h"
#include "ui/Dialogs.h"
#include "ui/DirectoryListModel.h"
#include "ui/DirectoryListPage.h"
#include "ui/DownloadPage.h"
#include "ui/FeedAddressPage.h"
#include "ui/MessagePage.h"
#include "ui/ReplyPageView.h"
#include "ui/SubmissionLogModel.h"
#include "ui/SubmissionLogPage.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {
const QString kCompleted = QStringLiteral("Process completed successfully");

// A refused certificate is named: no setting gets past it, so the user has
// to know it was that and not an unreachable server.
QString withSecureFailure(const QString &message, const QString &secureFailure)
{
    return secureFailure.isEmpty() ? message : message + QStringLiteral(": ") + secureFailure;
}
} // namespace

void WizardWindow::connectEngines()
{
    connect(m_feedDownload, &FeedDownload::connected, this,
        [this] { feedDownloadPage()->setStatus(QStringLiteral("Requesting feed ..")); });
    connect(m_feedDownload, &FeedDownload::progressChanged, this, [this] {
        const DownloadProgress &progress = m_feedDownload->progress();
        feedDownloadPage()->showProgress(progress.received(), progress.total());
    });
    connect(m_feedDownload, &FeedDownload::redirected, this, [this] {
        feedDownloadPage()->setStatus(QStringLiteral("Reconnecting to feed .."));
        feedDownloadPage()->resetProgress();
    });
    connect(m_feedDownload, &FeedDownload::succeeded, this, &WizardWindow::onFeedDownloaded);
    connect(m_feedDownload, &FeedDownload::failed, this, &WizardWindow::onFeedDownloadFailed);

    connect(m_catalogueUpdate, &CatalogueUpdate::connected, this, [this] {
        if (m_current == WizardPage::CatalogueUpdate)
            updatePage()->setStatus(QStringLiteral("Requesting latest update .."));
    });
    connect(m_catalogueUpdate, &CatalogueUpdate::progressChanged, this, [this] {
        if (m_current != WizardPage::CatalogueUpdate)
            return;
        updatePage()->setStatus(QStringLiteral("Downloading the latest update from ")
            + windowTitle() + QStringLiteral(" server .."));
        const DownloadProgress &progress = m_catalogueUpdate->progress();
        updatePage()->showProgress(progress.received(), progress.total());
    });
    connect(m_catalogueUpdate, &CatalogueUpdate::finished, this, &WizardWindow::onCatalogueUpdated);
    connect(
        m_catalogueUpdate, &CatalogueUpdate::failed, this, &WizardWindow::onCatalogueUpdateFailed);

    connect(m_submissionRun, &SubmissionRun::entryCovered, this, [this](int index) {
        DirectoryListPage *list
            = m_task == ScriptKind::Automatic ? automaticDirectories() : manualDirectories();
        list->model()->setCovered(index);
    });
    connect(m_submissionRun, &SubmissionRun::rowAdded, this, &WizardWindow::addLogRow);
    connect(m_submissionRun, &SubmissionRun::finished, this, &WizardWindow::endSubmission);
}

void WizardWindow::onFeedDownloaded(const FeedDetails &details)
{
    authorPage()->setText(0, m_settings.value(SettingsKey::Name));
    authorPage()->setText(1, m_settings.value(SettingsKey::Email));
    titlePage()->setText(0, details.title);
    titlePage()->setText(1, manualFeed()->feedAddress());
    descriptionPage()->setText(0, details.description);
    descriptionPage()->setText(1, details.keywords);
    m_feedNeedsDownload = false;
    m_backButton->setEnabled(true);
    m_nextButton->setEnabled(true);
    goNext();
}

void WizardWindow::onFeedDownloadFailed()
{
    m_backButton->setEnabled(true);
    feedDownloadPage()->setStatus(QStringLiteral("Error downloading feed"));
    feedDownloadPage()->setProgressText(
        withSecureFailure(QStringLiteral("An error occurred while downloading the feed"),
            m_feedDownload->secureFailure()));
}

void WizardWindow::onCatalogueUpdated(int, const UpdateOutcome &outcome)
{
    if (m_current != WizardPage::CatalogueUpdate)
        return;
    // The outcome also names the scripts that could not be saved; the count
    // alone would hide them.
    updateFinished()->setResult(updateMessage(outcome));
    goNext();
}

void WizardWindow::onCatalogueUpdateFailed()
{
    if (m_current != WizardPage::CatalogueUpdate)
        return;
    m_backButton->setEnabled(true);
    m_nextButton->setEnabled(false);
    updatePage()->setProgressText(QStringLiteral("Error downloading update"));
    updatePage()->setStatus(
        withSecureFailure(QStringLiteral("An error occurred while downloading the latest update"),
            m_catalogueUpdate->secureFailure()));
}

void WizardWindow::storeEntries()
{
    // Each write replaces the file whole or leaves it alone; every one is
    // tried, and the user hears of the first failure once.
    QString error;
    const auto store = [this, &error](bool written) {
        if (!written && error.isEmpty())
            error = m_settings.writeError();
    };
    if (m_task == ScriptKind::Automatic) {
        store(m_settings.setValue(SettingsKey::Email, automaticFeed()->email()));
        store(m_settings.addRecentFeed(automaticFeed()->feedAddress()));
    } else {
        store(m_settings.setValue(SettingsKey::Name, authorPage()->text(0)));
        store(m_settings.setValue(SettingsKey::Email, authorPage()->text(1)));
        store(m_settings.addRecentFeed(manualFeed()->feedAddress()));
    }
    // The submission does not need them, so it goes on once the user knows.
    if (!error.isEmpty())
        MessageBox::inform(this,
            QStringLiteral("Your details could not be saved to %1: %2.\n\nThe submission goes "
                           "on, but they will not be filled in for you next time.")
                .arg(m_settings.filePath(), error));
}

void WizardWindow::startSubmission()
{
    Submission submission;
    submission.kind = m_task;
    submission.name = authorPage()->text(0);
    if (m_task == ScriptKind::Automatic) {
        submission.feedUrl = automaticFeed()->feedAddress();
    } else {
        submission.email = authorPage()->text(1);
        submission.title = titlePage()->text(0);
        submission.feedUrl = titlePage()->text(1);
        submission.description = descriptionPage()->text(0);
        submission.keywords = descriptionPage()->text(1);
    }
    DirectoryListModel *list
        = (m_task == ScriptKind::Automatic ? automaticDirectories() : manualDirectories())->model();
    list->clearCovered();

    SubmissionRunOptions options;
    options.timeouts = m_settings.httpTimeouts();
    options.cacheFolder = m_cacheFolder;
    options.connections = m_settings.connections();
    m_submissionRun->start(submission, list->entries(), m_catalogue, options);
}

void WizardWindow::addLogRow(const SubmissionLogRow &row)
{
    // A run against fast directories writes rows far quicker than a screen
    // shows them: they go into the log a frame's worth at a time, so the
    // list is laid out and repainted once per frame, not once per row.
    m_pendingLogRows.append(row);
    if (!m_logRowTimer->isActive())
        m_logRowTimer->start();
}

void WizardWindow::showPendingLogRows()
{
    m_logRowTimer->stop();
    if (m_pendingLogRows.isEmpty())
        return;
    logPage()->model()->addRows(std::exchange(m_pendingLogRows, {}));
    logPage()->showNewestRow();
}

void WizardWindow::endSubmission()
{
    logPage()->setLogButtonsVisible(true);
    m_nextButton->setEnabled(true);
    addLogRow({ SubmissionLogRow::Kind::Blank, QString(), QString() });
    addLogRow({ SubmissionLogRow::Kind::Completed, kCompleted, QString() });
    showPendingLogRows();
    // The closing rows are painted before the message box takes the screen.
    QCoreApplication::processEvents();
    MessageBox::inform(this, kCompleted);
}

void WizardWindow::saveLog()
{
    const QString fileName
        = FileDialog::saveFileName(this, QStringLiteral("Text Files (*.txt);;All Files (*)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!writeTextFile(fileName, logPage()->model()->logText(), &error))
        MessageBox::inform(this,
            QStringLiteral("The log could not be saved to ") + fileName + QStringLiteral(": ")
                + error);
}

void WizardWindow::copyLog()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(logPage()->model()->logText());
    MessageBox::inform(this, QStringLiteral("Log copied to clipboard"));
}

void WizardWindow::showReplyPage(bool show, const QString &path)
{
    if (!m_resultView) {
        m_resultView = new ReplyPageView(this);
        m_resultView->setObjectName(QStringLiteral("replyPageView"));
        m_resultView->setGeometry(0, 0, 497, 313);
        m_resultView->hide();
    }
    if (show)
        m_resultView->showPage(path);
    m_resultView->raise();
    m_resultView->setVisible(show);
    for (QPushButton *button : { m_resultBackButton, m_openInBrowserButton }) {
        button->setVisible(show);
        button->raise();
    }
    if (show)
        m_resultView->setFocus();
    for (QPushButton *button : { m_backButton, m_nextButton, m_cancelButton })
        button->setVisible(!show);
}
