// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FeedAddressPage.h"

#include "http/HttpAddress.h"

#include "ui/PageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

FeedAddressPage::FeedAddressPage(
    const QString &introduction, Fields fields, const QString &feedBoxName, QWidget *parent)
    : PageWidget(parent)
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout, introduction);
    layout->addSpacing(4);
    QGridLayout *grid = PageLayout::addGrid(layout);
    int row = 0;
    if (fields == Fields::EmailAndFeed) {
        m_email = new QLineEdit;
        m_email->setObjectName(QStringLiteral("emailBox"));
        PageLayout::selectAllOnFocus(m_email);
        grid->addWidget(PageLayout::fieldLabel(tr("E-Mail Address:"), m_email), row, 0);
        grid->addWidget(m_email, row++, 1);
    }
    m_feed = new QComboBox;
    m_feed->setObjectName(feedBoxName);
    m_feed->setEditable(true);
    m_feed->setInsertPolicy(QComboBox::NoInsert);
    // Enter submits the address exactly as typed: no completion from the
    // recent list, no swap for an entry that differs only in letter case.
    m_feed->setCompleter(nullptr);
    grid->addWidget(PageLayout::fieldLabel(tr("RSS Feed Location:"), m_feed), row, 0);
    grid->addWidget(m_feed, row++, 1);
    PageLayout::addExamples(grid, row);
    layout->addSpacing(6);
    m_status = PageLayout::addText(layout, QString());
    m_status->setObjectName(feedBoxName + QStringLiteral("Status"));
    m_status->hide();
    layout->addStretch(1);

    connect(m_feed, &QComboBox::editTextChanged, this, &FeedAddressPage::feedAddressEdited);
    connect(m_feed, &QComboBox::activated, this, &FeedAddressPage::feedAddressEdited);
    connect(this, &FeedAddressPage::feedAddressEdited, this, [this] { m_needsDownload = true; });
}

FeedAddressPage *FeedAddressPage::forAutomaticSubmission(QWidget *parent)
{
    return new FeedAddressPage(
        tr("You must enter the location where the RSS Feed is located on the "
           "internet and an email address. The email address is used along "
           "with the RSS Feed just in case an error occurs during the "
           "transfer."),
        Fields::EmailAndFeed, QStringLiteral("automaticFeedBox"), parent);
}

FeedAddressPage *FeedAddressPage::forManualSubmission(QWidget *parent)
{
    return new FeedAddressPage(tr("You must enter the address of the RSS feed. This information is "
                                  "then used to automatically fill in the online forms within "
                                  "online directories and search engines."),
        Fields::FeedOnly, QStringLiteral("manualFeedBox"), parent);
}

QVector<FieldCheck> FeedAddressPage::fieldChecks() const
{
    if (m_email)
        return { emailCheck(email()), feedLocationCheck(feedAddress()) };
    return { feedLocationCheck(feedAddress()) };
}

QString FeedAddressPage::feedAddress() const
{
    // Converted where it enters: what is stored, shown in the log and sent
    // is the ASCII form of what was typed.
    return HttpAddress::asciiForm(m_feed->currentText());
}

QString FeedAddressPage::email() const
{
    return m_email ? m_email->text() : QString();
}

void FeedAddressPage::setEmail(const QString &email)
{
    if (m_email)
        m_email->setText(email);
}

void FeedAddressPage::setRecentFeeds(const QStringList &recent)
{
    const QString typed = m_feed->currentText();
    {
        // Emptying the list also empties an editable box's text; that is not
        // the user editing the address.
        const QSignalBlocker blocker(m_feed);
        m_feed->clear();
        m_feed->addItems(recent);
        m_feed->setEditText(recent.isEmpty() ? typed : recent.first());
    }
    if (!recent.isEmpty())
        emit feedAddressEdited();
}

void FeedAddressPage::setStatus(const QString &status)
{
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
}

void FeedAddressPage::focusFirstField()
{
    if (m_email)
        m_email->setFocus();
    else
        m_feed->setFocus();
}
