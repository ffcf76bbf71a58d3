// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DescriptionPage.h"

DescriptionPage::DescriptionPage(QWidget *parent)
    : DetailsPage(tr("Feed Description and Keyword Information"), parent)
{
    m_description = addField({ QStringLiteral("descriptionBox"), tr("Description"), true });
    m_keywords = addField({ QStringLiteral("keywordsBox"), tr("Keywords"), true });
}

QVector<FieldCheck> DescriptionPage::fieldChecks() const
{
    // The keywords may stay empty.
    return { { description(), tr("- Feed Description"), {}, {} } };
}
