// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/OptionsPage.h"

#include "ui/PageLayout.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

OptionsPage::OptionsPage(
    const QString &introduction, const QVector<Option> &options, QWidget *parent)
    : PageWidget(parent)
{
    QVBoxLayout *layout = PageLayout::column(this);
    const bool withHelp = !options.isEmpty() && !options.first().help.isEmpty();
    if (!introduction.isEmpty()) {
        PageLayout::addText(layout, introduction)->setTextFormat(Qt::PlainText);
        layout->addSpacing(4);
    }
    if (withHelp)
        layout->setSpacing(2);
    for (int i = 0; i < options.size(); ++i) {
        const Option &option = options.at(i);
        auto *button = new QRadioButton(option.caption);
        button->setObjectName(option.objectName);
        PageLayout::keepTextWhole(button);
        layout->addWidget(button);
        if (!option.help.isEmpty())
            PageLayout::addHelp(layout, option.help, button)
                ->setObjectName(option.objectName + QStringLiteral("Help"));
        m_options.append(button);
    }
    if (!m_options.isEmpty())
        m_options.first()->setChecked(true);
    layout->addStretch(1);
}

int OptionsPage::chosenIndex() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i)->isChecked())
            return i;
    }
    return -1;
}

void OptionsPage::chooseIndex(int index)
{
    if (index >= 0 && index < m_options.size())
        m_options.at(index)->setChecked(true);
}

void OptionsPage::focusChosen()
{
    const int index = chosenIndex();
    if (index >= 0)
        m_options.at(index)->setFocus();
}
