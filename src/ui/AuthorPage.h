// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/DetailsPage.h"

// The manual submission's page for the author's name and e-mail address, filled in from the
// settings.
class AuthorPage : public DetailsPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthorPage)
public:
    explicit AuthorPage(QWidget *parent);

    QString authorName() const { return textOf(m_authorName); }
    void setAuthorName(const QString &text) { setTextOf(m_authorName, text); }
    QString email() const { return textOf(m_email); }
    void setEmail(const QString &text) { setTextOf(m_email, text); }

    QVector<FieldCheck> fieldChecks() const override;

private:
    QWidget *m_authorName = nullptr;
    QWidget *m_email = nullptr;
};
