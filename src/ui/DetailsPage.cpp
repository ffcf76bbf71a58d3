#include "ui/DetailsPage.h"

#include "ui/PageLayout.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
const QString kFillInText = QStringLiteral(
    "The wizard has attempted to automatically fill in the required information to manually "
    "submit your feed. Please confirm these details and make any changes if necessary.");
} // namespace

DetailsPage::DetailsPage(const QString &heading, const Field &first, const Field &second,
    bool withExamples, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout, kFillInText);
    PageLayout::addHeading(layout, heading);
    QGridLayout *grid = PageLayout::addGrid(layout);
    const Field *fields[2] = { &first, &second };
    for (int row = 0; row < 2; ++row) {
        const Field &field = *fields[row];
        QWidget *box = nullptr;
        if (field.multiLine) {
            auto *edit = new QPlainTextEdit;
            edit->setTabChangesFocus(true);
            edit->setFixedHeight(52);
            edit->installEventFilter(this);
            box = edit;
        } else {
            box = new QLineEdit;
        }
        box->setObjectName(field.objectName);
        PageLayout::selectAllOnFocus(box);
        m_fields[row] = box;
        QLabel *label = PageLayout::fieldLabel(field.label, box);
        if (field.multiLine) {
            // beside a multi-line box the label sits level with its first line
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setContentsMargins(0, 4, 0, 0);
        }
        label->setMinimumWidth(90);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }
    if (withExamples)
        PageLayout::addExamples(grid, 2);
    layout->addStretch(1);
}

QString DetailsPage::text(int field) const
{
    if (field < 0 || field > 1)
        return {};
    if (auto *line = qobject_cast<QLineEdit *>(m_fields[field]))
        return line->text();
    return static_cast<QPlainTextEdit *>(m_fields[field])->toPlainText();
}

void DetailsPage::setText(int field, const QString &text)
{
    if (field < 0 || field > 1)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(m_fields[field]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(m_fields[field])->setPlainText(text);
}

void DetailsPage::focusFirstField()
{
    m_fields[0]->setFocus();
}

bool DetailsPage::eventFilter(QObject *watched, QEvent *event)
{
    // With their text selected on focus, Enter would wipe it.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                static_cast<QPlainTextEdit *>(watched)->insertPlainText(QStringLiteral("\n"));
            else
                emit submitRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
