// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/DetailsPage.h"

// The manual submission's page for the feed's description and keywords, filled in from the
// downloaded feed.
class DescriptionPage : public DetailsPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DescriptionPage)
public:
    explicit DescriptionPage(QWidget *parent);

    QString description() const { return textOf(m_description); }
    void setDescription(const QString &text) { setTextOf(m_description, text); }
    QString keywords() const { return textOf(m_keywords); }
    void setKeywords(const QString &text) { setTextOf(m_keywords, text); }

    QVector<FieldCheck> fieldChecks() const override;

private:
    QWidget *m_description = nullptr;
    QWidget *m_keywords = nullptr;
};
