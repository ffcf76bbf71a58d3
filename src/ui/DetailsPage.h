// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QString>

class QGridLayout;

// The pages of labelled fields for the details of a manual submission, under
// a common introduction and a heading of their own. Multi-line fields take
// Enter as a request to go on (Ctrl+Enter breaks the line), as every other
// field of the wizard does.
class DetailsPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DetailsPage)
public:
    void focusFirstField() override;

protected:
    struct Field
    {
        QString objectName;
        QString label;
        bool multiLine = false;
    };

    DetailsPage(const QString &heading, QWidget *parent);

    // Adds a row; the first field added takes the focus on entry.
    QWidget *addField(const Field &field);
    void addExamples();
    static QString textOf(const QWidget *box);
    static void setTextOf(QWidget *box, const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGridLayout *m_grid = nullptr;
    int m_rows = 0;
    QWidget *m_firstField = nullptr;
};
