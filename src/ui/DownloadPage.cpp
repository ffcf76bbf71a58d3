// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DownloadPage.h"

#include "text/ByteSize.h"
#include "ui/PageLayout.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

DownloadPage *DownloadPage::forFeed(QWidget *parent)
{
    return new DownloadPage(tr("The wizard is now downloading the RSS Feed to automatically "
                               "generate the information required when manually sending "
                               "your feed to online directories and search engines. Please be "
                               "patient as this process may take a few moments."),
        QStringLiteral("feedDownload"), tr("Download progress"), tr("Connecting to feed .."),
        parent);
}

DownloadPage *DownloadPage::forCatalogueUpdate(QWidget *parent)
{
    return new DownloadPage(tr("The wizard will now guide you through the process of updating "
                               "your listing of online directories and search engines. This "
                               "process may take a few moments."),
        QStringLiteral("update"), tr("Update progress"),
        tr("Connecting to the 'Quillmere Update' server .."), parent);
}

DownloadPage::DownloadPage(const QString &introduction, const QString &namePrefix,
    const QString &barAccessibleName, const QString &connectingText, QWidget *parent)
    : PageWidget(parent)
    , m_connectingText(connectingText)
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout, introduction);
    layout->addSpacing(6);
    m_status = PageLayout::addText(layout, QString());
    m_status->setObjectName(namePrefix + QStringLiteral("StatusLabel"));
    m_progressText = PageLayout::addText(layout, QString());
    m_progressText->setObjectName(namePrefix + QStringLiteral("ProgressLabel"));
    m_bar = new QProgressBar;
    m_bar->setObjectName(namePrefix + QStringLiteral("ProgressBar"));
    m_bar->setAccessibleName(barAccessibleName);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(18);
    layout->addWidget(m_bar);
    layout->addStretch(1);
}

void DownloadPage::setStatus(const QString &status)
{
    if (m_status->text() != status)
        m_status->setText(status);
}

QString DownloadPage::status() const
{
    return m_status->text();
}

void DownloadPage::showProgress(qint64 received, qint64 total)
{
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    // A maximum of 0 would turn the bar into a busy indicator.
    const int maximum = int(std::clamp<qint64>(total, 1, kMax));
    m_bar->setRange(0, maximum);
    m_bar->setValue(int(std::clamp<qint64>(received, 0, maximum)));
    m_progressText->setText(tr("Downloaded %1 of %2")
                                .arg(formatByteSize(qint32(qMin(received, kMax))),
                                    formatByteSize(qint32(qMin(total, kMax)))));
}

void DownloadPage::setProgressText(const QString &text)
{
    m_progressText->setText(text);
}

void DownloadPage::resetProgress()
{
    m_progressText->clear();
    m_bar->setValue(0);
}

void DownloadPage::onEnter()
{
    setStatus(m_connectingText);
    resetProgress();
}
