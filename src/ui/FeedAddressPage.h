// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

// The page asking for the feed's address (with the recent addresses to pick
// from) and, for an automatic submission, the e-mail address. The manual
// submission's page remembers whether its address was downloaded since it
// was last edited, so Next need not download it again.
class FeedAddressPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedAddressPage)
public:
    enum class Fields { FeedOnly, EmailAndFeed };

    static FeedAddressPage *forAutomaticSubmission(QWidget *parent);
    static FeedAddressPage *forManualSubmission(QWidget *parent);

    QString feedAddress() const;
    QString email() const;
    void setEmail(const QString &email);
    // Offers the recent feeds, newest first, and shows the newest; with none
    // stored the box keeps what it holds.
    void setRecentFeeds(const QStringList &recent);

    // A line under the fields on what the wizard does with the address
    // (reading the feed, say); empty hides it.
    void setStatus(const QString &status);

    // The address shown was downloaded; editing it undoes that.
    void markDownloaded() { m_needsDownload = false; }

    QVector<FieldCheck> fieldChecks() const override;
    void focusFirstField() override;
    // The step table's branches: download the address, or skip the download.
    int nextBranch() const override { return m_needsDownload ? 0 : 1; }

signals:
    // The user typed or picked another address.
    void feedAddressEdited();

private:
    FeedAddressPage(
        const QString &introduction, Fields fields, const QString &feedBoxName, QWidget *parent);

    bool m_needsDownload = true;
    QLineEdit *m_email = nullptr;
    QComboBox *m_feed = nullptr;
    QLabel *m_status = nullptr;
};
