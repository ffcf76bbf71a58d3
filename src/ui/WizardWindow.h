// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/WizardPage.h"

#include <QDialog>
#include <QString>

class ButtonBand;
class PageStack;
class PageWidget;
class ReplyPageView;
class WizardWork;

// The wizard window, a frame: the header band, the page shown, the band of
// Back / Next / Cancel and the question before the program ends. Where Next
// and Back lead comes from the step table, what a page does from the page
// itself, and the work behind the pages from WizardWork.
class WizardWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardWindow)
public:
    // programFolder holds settings.dat, the scripts folder and the Cache
    // folder. In debug mode the page number shows and Cancel never asks.
    explicit WizardWindow(const QString &programFolder, bool debugMode, QWidget *parent = nullptr);
    ~WizardWindow() override;

    // A directory list is still being read; Next is disabled meanwhile.
    bool isListingDirectories() const;

    WizardPage currentPage() const;
    // Enters page as Next or Back would once they have chosen it: runs its
    // entry actions, shows it and gives it the focus.
    void enterPage(WizardPage page);
    // The page's widget, built the first time it is asked for.
    QWidget *pageWidget(WizardPage page);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    void goNext();
    void goBack();
    void cancel();
    void restartAt(WizardPage page);
    bool mayLeave(PageWidget *page);
    void focusCurrentPage();
    void showReplyPage(bool show, const QString &path = {});
    // Lets the window grow until the header and the page shown fit whole.
    void fitContents();

    const bool m_debugMode;
    QWidget *m_header = nullptr;
    PageStack *m_pages = nullptr;
    ButtonBand *m_buttons = nullptr;
    WizardWork *m_work = nullptr;
    ReplyPageView *m_replyView = nullptr;
};
