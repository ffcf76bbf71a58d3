// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QString>
#include <QVector>

class QRadioButton;

// The pages that offer a choice of options, each with an optional help text
// below it that chooses the option when clicked. The first option starts
// chosen. Each menu names its options with an enum of its own.
class OptionsPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsPage)
public:
    struct Option
    {
        QString objectName;
        QString caption;
        QString help; // empty: no help text
    };

protected:
    OptionsPage(const QString &introduction, const QVector<Option> &options, QWidget *parent);

    // The options in the order given; -1 when none is chosen.
    int chosenIndex() const;
    void chooseIndex(int index);
    void focusChosen();

private:
    QVector<QRadioButton *> m_options;
};
