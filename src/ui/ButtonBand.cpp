// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ButtonBand.h"

#include "ui/PageLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lays out one row under a separator line and switches it between two sets of buttons. The
// constructor makes all widgets at once and hides the reply set; showReplyButtons() then swaps the
// sets by visibility alone, so enabled states and captions survive the swap. applyOnEntry()
// adjusts Back, Next and Cancel for the page being entered, partly on top of the state left by the
// page before, while restart() puts Back and Next into a known state.
QPushButton *bandButton(const char *name, const QString &caption, int minimumWidth)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(minimumWidth, 25);
    return button;
}
} // namespace

ButtonBand::ButtonBand(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("buttonBand"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PageLayout::bandLine());

    auto *row = new QHBoxLayout;
    row->setContentsMargins(8, 20, 5, 9);
    row->setSpacing(0);
    column->addLayout(row);

    m_pageNumber = new QLabel(QStringLiteral("0"));
    m_pageNumber->setObjectName(QStringLiteral("pageNumberLabel"));
    m_pageNumber->setForegroundRole(QPalette::PlaceholderText);
    m_pageNumber->setContentsMargins(0, 3, 0, 0);
    m_pageNumber->hide();
    row->addWidget(m_pageNumber, 0, Qt::AlignTop);
    row->addStretch(1);

    m_replyBack = bandButton("resultBackButton", tr("&Back"), 81);
    m_openInBrowser = bandButton("openInBrowserButton", tr("Open in B&rowser"), 111);
    // Hidden explicitly, since showing the band would otherwise show these children along with it.
    m_replyBack->hide();
    m_openInBrowser->hide();
    row->addWidget(m_replyBack);
    row->addSpacing(8);
    row->addWidget(m_openInBrowser);

    // Back and Next sit together, apart from Cancel; the reply view's buttons
    // take their place and end where Cancel begins.
    m_moveButtons = new QWidget;
    auto *moves = new QHBoxLayout(m_moveButtons);
    moves->setContentsMargins(0, 0, 15, 0);
    moves->setSpacing(0);
    m_back = bandButton("backButton", tr("< &Back"), 81);
    m_next = bandButton("nextButton", tr("&Next >"), 81);
    moves->addWidget(m_back);
    moves->addWidget(m_next);
    row->addWidget(m_moveButtons);
    m_cancel = bandButton("cancelButton", tr("&Cancel"), 81);
    // sizePolicy() returns a copy, so the change takes effect through setSizePolicy(). Cancel
    // keeps its place while hidden, which stops the reply buttons from sliding to the band's right
    // edge.
    QSizePolicy keep = m_cancel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_cancel->setSizePolicy(keep);
    row->addWidget(m_cancel);

    m_back->setEnabled(false);
    m_next->setDefault(true);
}

void ButtonBand::showPageNumber(WizardPage page)
{
    m_pageNumber->setText(QString::number(int(page)));
}

void ButtonBand::setPageNumberVisible(bool visible)
{
    m_pageNumber->setVisible(visible);
}

void ButtonBand::applyOnEntry(PageWidget::Buttons buttons)
{
    using B = PageWidget::Buttons;
    const bool finishing = buttons == B::Finishing || buttons == B::FinishingOrBack;
    m_cancel->setEnabled(!finishing);
    // Back from a page that finishes leads to one that goes on.
    if (!finishing)
        m_next->setText(tr("&Next >"));
    // A case sets just the buttons it names; the others keep the state they had. AwaitingChoice,
    // for example, leaves Back as the previous page left it, and FirstPage does the same with
    // Next.
    switch (buttons) {
    case B::AsArrived:
        break;
    case B::FirstPage:
        m_back->setEnabled(false);
        break;
    case B::AwaitingChoice:
        m_next->setEnabled(false);
        break;
    case B::AwaitingWork:
        m_back->setEnabled(false);
        m_next->setEnabled(false);
        break;
    case B::Finishing:
        m_back->setEnabled(false);
        m_next->setText(tr("&Finish"));
        m_next->setEnabled(true);
        break;
    case B::FinishingOrBack:
        m_back->setEnabled(true);
        m_next->setText(tr("&Finish"));
        m_next->setEnabled(true);
        break;
    }
}

// Cancel is left as it is; its state follows the page kind in applyOnEntry().
void ButtonBand::restart()
{
    m_back->setEnabled(true);
    m_next->setEnabled(true);
    m_next->setText(tr("&Next >"));
}

// Back and Next go through their container, so its 15 pixel right margin disappears with them;
// Cancel is hidden separately because its space must stay.
void ButtonBand::showReplyButtons(bool show)
{
    m_replyBack->setVisible(show);
    m_openInBrowser->setVisible(show);
    m_moveButtons->setVisible(!show);
    m_cancel->setVisible(!show);
}
