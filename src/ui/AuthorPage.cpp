// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AuthorPage.h"

// Builds a details page with two single-line boxes, the name first so that focusFirstField() lands
// on it, and hands their current text to the page's checks.
AuthorPage::AuthorPage(QWidget *parent)
    : DetailsPage(tr("Feed Author and Contact Information"), parent)
{
    m_authorName = addField({ QStringLiteral("authorNameBox"), tr("Author Name"), false });
    m_email = addField({ QStringLiteral("authorEmailBox"), tr("E-Mail Address"), false });
}

QVector<FieldCheck> AuthorPage::fieldChecks() const
{
    return { { authorName(), tr("- Author Name"), {}, {} }, emailCheck(email()) };
}
