// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PageLayout.h"
#include "ui/WrappedLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const kExamples[] = { "http://www.example.com/site.rss",
    "http://www.example.com/site.xml", "http://www.example.com/site.rdf" };

// Chooses the option a help text belongs to when the text is clicked.
class HelpClick : public QObject
{
public:
    HelpClick(QLabel *help, QRadioButton *option)
        : QObject(help)
        , m_option(option)
    {
        help->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_option->setChecked(true);
            m_option->setFocus();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QRadioButton *m_option;
};

class SelectAll : public QObject
{
public:
    explicit SelectAll(QWidget *box)
        : QObject(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                line->selectAll();
            else if (auto *edit = qobject_cast<QPlainTextEdit *>(watched))
                edit->selectAll();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace PageLayout {

QVBoxLayout *column(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return layout;
}

QLabel *addText(QVBoxLayout *layout, const QString &text)
{
    auto *label = new WrappedLabel(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
    return label;
}

QLabel *addHeading(QVBoxLayout *layout, const QString &text)
{
    QLabel *label = addText(layout, text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel *addHelp(QVBoxLayout *layout, const QString &text, QRadioButton *option)
{
    auto *label = new WrappedLabel(text);
    label->setContentsMargins(20, 0, 0, 6);
    label->setCursor(Qt::PointingHandCursor);
    label->setForegroundRole(QPalette::PlaceholderText);
    option->setAccessibleDescription(text);
    label->setBuddy(option);
    layout->addWidget(label);
    new HelpClick(label, option);
    return label;
}

QLabel *fieldLabel(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    keepTextWhole(label);
    label->setBuddy(field);
    QString name = text;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    field->setAccessibleName(name);
    return label;
}

QGridLayout *addGrid(QVBoxLayout *layout)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    return grid;
}

void addExamples(QGridLayout *grid, int row)
{
    auto *examples = new QLabel(QCoreApplication::translate("PageLayout", "Examples:"));
    examples->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keepTextWhole(examples);
    grid->addWidget(examples, row, 0);
    auto *list = new QLabel(QStringLiteral("%1\n%2\n%3")
                                .arg(QLatin1String(kExamples[0]), QLatin1String(kExamples[1]),
                                    QLatin1String(kExamples[2])));
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);
    keepTextWhole(list);
    list->setForegroundRole(QPalette::PlaceholderText);
    grid->addWidget(list, row, 1);
}

QPushButton *newPageButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setMinimumSize(210, 25);
    return button;
}

void addButtonRow(QVBoxLayout *layout, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
}

QWidget *bandLine()
{
    auto *line = fillWith(new QWidget, QColor(0xa0, 0xa0, 0xa0));
    line->setFixedHeight(1);
    return line;
}

QWidget *fillWith(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

void keepTextWhole(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Minimum);
    widget->setSizePolicy(policy);
}

void selectAllOnFocus(QWidget *box)
{
    new SelectAll(box);
}

} // namespace PageLayout
