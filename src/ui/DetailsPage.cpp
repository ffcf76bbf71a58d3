// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DetailsPage.h"

#include "ui/PageLayout.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Sets up the shared frame of the manual submission pages: an introduction, a heading and a
// two-column grid that starts empty. Subclasses fill the grid from their constructors with
// addField(), which returns the box they later pass to textOf() and setTextOf(). Enter in a
// multi-line box is caught by eventFilter() and turned into nextRequested().
DetailsPage::DetailsPage(const QString &heading, QWidget *parent)
    : PageWidget(parent)
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout,
        tr("The wizard has attempted to automatically fill in the required information to "
           "manually submit your feed. Please confirm these details and make any changes if "
           "necessary."));
    PageLayout::addHeading(layout, heading);
    m_grid = PageLayout::addGrid(layout);
    m_grid->setColumnMinimumWidth(0, 90);
    layout->addStretch(1);
}

QWidget *DetailsPage::addField(const Field &field)
{
    QWidget *box = nullptr;
    if (field.multiLine) {
        auto *edit = new QPlainTextEdit;
        edit->setTabChangesFocus(true);
        edit->setFixedHeight(52);
        // Needed for multi-line boxes alone, since a plain text edit would take Enter as input.
        edit->installEventFilter(this);
        box = edit;
    } else {
        box = new QLineEdit;
    }
    box->setObjectName(field.objectName);
    PageLayout::selectAllOnFocus(box);
    QLabel *label = PageLayout::fieldLabel(field.label, box);
    if (field.multiLine) {
        // beside a multi-line box the label sits level with its first line
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 4, 0, 0);
    }
    m_grid->addWidget(label, m_rows, 0);
    // The label and its box share a row; the count moves on after the second, so the next field or
    // examples row goes below.
    m_grid->addWidget(box, m_rows++, 1);
    if (!m_firstField)
        m_firstField = box;
    return box;
}

void DetailsPage::addExamples()
{
    PageLayout::addExamples(m_grid, m_rows++);
}

QString DetailsPage::textOf(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    // The cast is unchecked: box must come from addField(), which makes no third kind of widget.
    return static_cast<const QPlainTextEdit *>(box)->toPlainText();
}

void DetailsPage::setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

void DetailsPage::focusFirstField()
{
    if (m_firstField)
        m_firstField->setFocus();
}

bool DetailsPage::eventFilter(QObject *watched, QEvent *event)
{
    // With their text selected on focus, Enter would wipe it.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Ctrl+Enter is the way to type a line break. Both branches consume the key, so the
            // edit does not handle it as well.
            if (key->modifiers() & Qt::ControlModifier)
                static_cast<QPlainTextEdit *>(watched)->insertPlainText(QStringLiteral("\n"));
            else
                emit nextRequested();
            return true;
        }
    }
    return PageWidget::eventFilter(watched, event);
}
