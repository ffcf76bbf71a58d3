// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The band under the pages: Back, Next and Cancel, the page number shown in
// debug mode, and the two buttons of the reply page view that take their
// place while it shows.
class ButtonBand : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ButtonBand)
public:
    explicit ButtonBand(QWidget *parent);

    QPushButton *backButton() const { return m_back; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *replyBackButton() const { return m_replyBack; }
    QPushButton *openInBrowserButton() const { return m_openInBrowser; }

    void showPageNumber(WizardPage page);
    void setPageNumberVisible(bool visible);
    void applyOnEntry(PageWidget::Buttons buttons);
    // Next reads "Next" again, Back and Next enabled: a page's button starts over.
    void restart();
    // The reply page view's buttons instead of Back / Next / Cancel, or back again.
    void showReplyButtons(bool show);

private:
    QLabel *m_pageNumber = nullptr;
    QWidget *m_moveButtons = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_replyBack = nullptr;
    QPushButton *m_openInBrowser = nullptr;
};
