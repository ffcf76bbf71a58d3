// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PageStack.h"

#include "ui/StepTable.h"

PageStack::PageStack(QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pageStack"));
}

PageWidget *PageStack::page(WizardPage id)
{
    if (PageWidget *built = m_pages.value(id))
        return built;
    PageWidget *built = StepTable::build(id, this);
    if (!built)
        return nullptr;
    built->setPageId(id);
    addWidget(built);
    m_pages.insert(id, built);
    for (const auto &wire : m_wiring.take(id))
        wire(built);
    emit pageBuilt(built);
    return built;
}

void PageStack::whenBuilt(WizardPage id, std::function<void(PageWidget *)> wire)
{
    if (PageWidget *built = m_pages.value(id))
        wire(built);
    else
        m_wiring[id].append(std::move(wire));
}

void PageStack::showPage(WizardPage id)
{
    if (PageWidget *shown = page(id))
        setCurrentWidget(shown);
}
