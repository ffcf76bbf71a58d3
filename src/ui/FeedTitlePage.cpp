// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FeedTitlePage.h"

#include "http/HttpAddress.h"

FeedTitlePage::FeedTitlePage(QWidget *parent)
    : DetailsPage(tr("Feed Name and Location Information"), parent)
{
    m_feedTitle = addField({ QStringLiteral("feedTitleBox"), tr("Feed Title"), false });
    m_feedAddress = addField({ QStringLiteral("feedLocationBox"), tr("Feed Location"), false });
    addExamples();
}

QVector<FieldCheck> FeedTitlePage::fieldChecks() const
{
    // Any address the user confirms will do: the directories' forms take it as it is.
    return { { feedTitle(), tr("- Feed Title"), {}, {} },
        { feedAddress(), tr("- Feed Location"), {}, {} } };
}

QString FeedTitlePage::feedAddress() const
{
    return HttpAddress::asciiForm(textOf(m_feedAddress));
}
