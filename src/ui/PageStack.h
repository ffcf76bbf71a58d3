// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"
#include "ui/WizardPage.h"

#include <QMap>
#include <QStackedWidget>
#include <QVector>
#include <functional>

// The wizard's pages, one shown at a time. Each is built the first time it
// is asked for, so the window starts with the first page only; whoever needs
// to wire a page registers for it with whenBuilt().
class PageStack : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageStack)
public:
    explicit PageStack(QWidget *parent);

    // nullptr for End, which is not a page.
    PageWidget *page(WizardPage id);
    template <typename T> T *page(WizardPage id) { return qobject_cast<T *>(page(id)); }
    bool isBuilt(WizardPage id) const { return m_pages.contains(id); }
    // Runs wire on the page once it exists: at once if it is built already.
    void whenBuilt(WizardPage id, std::function<void(PageWidget *)> wire);

    WizardPage current() const { return m_current; }
    // The page whose entry completed last, before the one being entered.
    WizardPage previous() const { return m_previous; }
    void setCurrent(WizardPage id) { m_current = id; }
    void entryDone() { m_previous = m_current; }
    void showPage(WizardPage id);

signals:
    // A page was just built (after the wiring registered for it ran).
    void pageBuilt(PageWidget *page);

private:
    QMap<WizardPage, PageWidget *> m_pages;
    QMap<WizardPage, QVector<std::function<void(PageWidget *)>>> m_wiring;
    WizardPage m_current = WizardPage::TaskMenu;
    WizardPage m_previous = WizardPage::TaskMenu;
};
