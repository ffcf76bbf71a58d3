// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WizardWindow.h"

#include "ui/ButtonBand.h"
#include "ui/Dialogs.h"
#include "ui/EndProgram.h"
#include "ui/EventLoopProbe.h"
#include "ui/PageLayout.h"
#include "ui/PageStack.h"
#include "ui/ReplyPageView.h"
#include "ui/StepTable.h"
#include "ui/WizardWork.h"
#include "ui/WrappedLabel.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Quillmere");
// The page area at the default font; a page needing more makes the window grow.
constexpr int kPageWidth = 417, kPageHeight = 225;
} // namespace

// Resources live in the ui library; a static library must register them by name.
static void initResources()
{
    Q_INIT_RESOURCE(quillmere);
}

WizardWindow::WizardWindow(const QString &programFolder, bool debugMode, QWidget *parent)
    : QDialog(parent)
    , m_debugMode(debugMode)
{
    initResources();
    EventLoopProbe::startIfAsked(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/images/icon32.png"), QSize(32, 32));
    setWindowIcon(icon);
    QFont body = font();
    body.setPixelSize(11);
    setFont(body);
    setWindowTitle(kTitle);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    m_header = buildHeader();
    column->addWidget(m_header);
    column->addWidget(PageLayout::bandLine());
    m_pages = new PageStack(this);
    m_pages->setMinimumSize(kPageWidth, kPageHeight);
    auto *pageArea = new QVBoxLayout;
    pageArea->setContentsMargins(40, 7, 37, 7);
    pageArea->addWidget(m_pages, 1);
    column->addLayout(pageArea, 1);
    m_buttons = new ButtonBand(this);
    column->addWidget(m_buttons);

    m_work = new WizardWork(programFolder, *m_pages, *m_buttons, this);
    connect(m_pages, &PageStack::pageBuilt, this, [this](PageWidget *page) {
        connect(page, &PageWidget::nextRequested, this, [this] {
            QPushButton *next = m_buttons->nextButton();
            if (next->isEnabled() && next->isVisible())
                next->click();
        });
        connect(page, &PageWidget::restartRequested, this, &WizardWindow::restartAt);
    });
    connect(m_work, &WizardWork::workDone, this, &WizardWindow::goNext);
    connect(m_work, &WizardWork::replyPageRequested, this,
        [this](const QString &path) { showReplyPage(true, path); });
    connect(m_buttons->backButton(), &QPushButton::clicked, this, &WizardWindow::goBack);
    connect(m_buttons->nextButton(), &QPushButton::clicked, this, &WizardWindow::goNext);
    connect(m_buttons->cancelButton(), &QPushButton::clicked, this, &WizardWindow::cancel);
    connect(m_buttons->replyBackButton(), &QPushButton::clicked, this,
        [this] { showReplyPage(false); });
    connect(m_buttons->openInBrowserButton(), &QPushButton::clicked, this, [this] {
        if (m_replyView)
            m_replyView->openInBrowser();
    });

    m_buttons->setPageNumberVisible(m_debugMode);
    enterPage(WizardPage::TaskMenu);
    column->activate();
    resize(minimumSize());
}

WizardWindow::~WizardWindow() = default;

QWidget *WizardWindow::buildHeader()
{
    auto *header = PageLayout::fillWith(new QWidget, Qt::white);
    header->setObjectName(QStringLiteral("headerBand"));
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(16, 4, 11, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(0, 1);

    auto *title = new QLabel(kTitle);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setMinimumHeight(16);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(title, 0, 0);

    auto *subtitle = new WrappedLabel(
        tr("This wizard will guide you through the process of submitting the RSS "
           "feed for your site or blog to numerous online directories and search "
           "engines."));
    subtitle->setObjectName(QStringLiteral("subtitleLabel"));
    subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    subtitle->setContentsMargins(16, 0, 0, 0);
    subtitle->setMinimumHeight(42);
    grid->addWidget(subtitle, 1, 0);

    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("headerImage"));
    image->setPixmap(QPixmap(QStringLiteral(":/images/header.png")));
    image->setFixedSize(49, 52);
    image->setContentsMargins(0, 1, 0, 0); // level with the title's first pixel row
    grid->addWidget(image, 0, 1, 2, 1, Qt::AlignTop);
    return header;
}

bool WizardWindow::isListingDirectories() const
{
    return m_work->isListingDirectories();
}

WizardPage WizardWindow::currentPage() const
{
    return m_pages->current();
}

QWidget *WizardWindow::pageWidget(WizardPage page)
{
    return m_pages->page(page);
}

void WizardWindow::enterPage(WizardPage id)
{
    m_pages->setCurrent(id);
    m_buttons->showPageNumber(id);
    PageWidget *page = m_pages->page(id);
    if (!page) {
        EndProgram::now();
        return;
    }
    m_buttons->applyOnEntry(page->buttonsOnEntry());
    page->enter();
    m_pages->showPage(id);
    focusCurrentPage();
    m_pages->entryDone();
}

void WizardWindow::focusCurrentPage()
{
    if (PageWidget *page = m_pages->page(m_pages->current()))
        page->focusFirstField();
}

void WizardWindow::cancel()
{
    const bool ask = m_pages->current() != WizardPage::TaskMenu && !m_debugMode;
    if (ask
        && MessageBox::ask(this, tr("This will close the wizard, are you sure?"))
            != MessageBox::Answer::Yes)
        return;
    // The details a run stores are not cut off halfway.
    m_work->finishStoringEntries();
    EndProgram::now();
}

bool WizardWindow::mayLeave(PageWidget *page)
{
    const QString problems = fieldProblems(page->fieldChecks());
    if (!problems.isEmpty()) {
        MessageBox::inform(this, fieldProblemMessage(problems));
        return false;
    }
    return page->runLeaveAction();
}

void WizardWindow::goNext()
{
    const WizardPage current = m_pages->current();
    PageWidget *page = m_pages->page(current);
    if (page && !mayLeave(page)) {
        focusCurrentPage();
        return;
    }
    const WizardPage next = StepTable::next(current, page ? page->nextBranch() : 0);
    m_buttons->backButton()->setEnabled(true);
    enterPage(next);
}

void WizardWindow::goBack()
{
    const WizardPage previous = StepTable::back(m_pages->current());
    if (previous == WizardPage::TaskMenu)
        m_buttons->backButton()->setEnabled(false);
    m_buttons->nextButton()->setEnabled(true);
    enterPage(previous);
}

void WizardWindow::restartAt(WizardPage page)
{
    m_work->startOver();
    m_buttons->restart();
    enterPage(page);
}

void WizardWindow::showReplyPage(bool show, const QString &path)
{
    if (!m_replyView) {
        m_replyView = new ReplyPageView(this);
        m_replyView->setObjectName(QStringLiteral("replyPageView"));
        m_replyView->hide();
        resizeEvent(nullptr);
    }
    if (show)
        m_replyView->showPage(path);
    m_replyView->raise();
    m_replyView->setVisible(show);
    m_buttons->showReplyButtons(show);
    m_buttons->raise();
    if (show)
        m_replyView->setFocus();
}

void WizardWindow::resizeEvent(QResizeEvent *event)
{
    if (event)
        QDialog::resizeEvent(event);
    // The view covers the header and the page, down to just under the band's line.
    if (m_replyView)
        m_replyView->setGeometry(0, 0, width() + 3, m_buttons->y() + 9);
}

bool WizardWindow::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitContents();
    return handled;
}

void WizardWindow::fitContents()
{
    // Word-wrapped texts need more height the narrower they are; the layouts
    // alone would keep the window at their one-line minimum and clip them.
    const auto heightFor = [](QWidget *widget, int floor) {
        QLayout *layout = widget->layout();
        if (!layout)
            return floor;
        const int needed = layout->hasHeightForWidth()
            ? layout->totalMinimumHeightForWidth(widget->width())
            : layout->totalMinimumSize().height();
        return qMax(floor, needed);
    };
    if (PageWidget *page = m_pages->page(m_pages->current())) {
        // The page area's minimum is set here, so it overrides the pages' own.
        const int width = page->layout()
            ? qMax(kPageWidth, page->layout()->totalMinimumSize().width())
            : kPageWidth;
        if (width != m_pages->minimumWidth())
            m_pages->setMinimumWidth(width);
        const int height = heightFor(page, kPageHeight);
        if (height != m_pages->minimumHeight())
            m_pages->setMinimumHeight(height);
    }
    const int headerHeight = heightFor(m_header, 0);
    if (headerHeight != m_header->minimumHeight())
        m_header->setMinimumHeight(headerHeight);
}

void WizardWindow::closeEvent(QCloseEvent *event)
{
    // A close request never closes the window itself; Cancel decides whether the program ends.
    event->ignore();
    cancel();
}

void WizardWindow::reject()
{
    // Esc presses Cancel, so it does nothing while Cancel is disabled or hidden.
    const QPushButton *cancelButton = m_buttons->cancelButton();
    if (cancelButton->isEnabled() && !cancelButton->isHidden())
        cancel();
}
