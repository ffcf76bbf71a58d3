// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/DetailsPage.h"

// The manual submission's page for the feed's title and address, filled in from the downloaded
// feed.
class FeedTitlePage : public DetailsPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedTitlePage)
public:
    explicit FeedTitlePage(QWidget *parent);

    QString feedTitle() const { return textOf(m_feedTitle); }
    void setFeedTitle(const QString &text) { setTextOf(m_feedTitle, text); }
    // The address as typed, in the ASCII form it is sent in.
    QString feedAddress() const;
    void setFeedAddress(const QString &text) { setTextOf(m_feedAddress, text); }

    QVector<FieldCheck> fieldChecks() const override;

private:
    QWidget *m_feedTitle = nullptr;
    QWidget *m_feedAddress = nullptr;
};
