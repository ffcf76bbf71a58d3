// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The anchor of the start-up benchmark: a plain Qt dialog of the wizard's
// size showing what the wizard's first page shows (the title, the paragraph
// under it, the three options with their help texts) and three buttons,
// built the plainest way. What the wizard costs on top of this is what its
// own code costs, whatever the machine.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Says on standard error when the dialog is first painted, in the same way
// the wizard's event loop probe does, so both are timed to the same moment.
class FirstPaintReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            std::fprintf(stderr, "bare: window shown\n");
            std::fflush(stderr);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};

QLabel *wrapped(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Quillmere"));
    auto *column = new QVBoxLayout(&dialog);

    auto *title = new QLabel(QStringLiteral("Quillmere"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(
        wrapped(QStringLiteral("This wizard will guide you through the process of submitting the "
                               "RSS feed for your site or blog to numerous online directories "
                               "and search engines.")));

    const QString options[][2] = {
        { QStringLiteral("&Automatically submit your RSS feed to online directories"),
            QStringLiteral("Select this option if you would like to automatically submit your "
                           "RSS feed to numerous online directories and search engines.") },
        { QStringLiteral("&Manually submit your RSS feed to online directories"),
            QStringLiteral("Select this option if you would like to systematically send your RSS "
                           "feed to online directories and search engines that require manual "
                           "submissions.") },
        { QStringLiteral("&Add, remove or automatically update online directories"),
            QStringLiteral("Select this option if you would like to add or remove custom "
                           "directories. You can also use this feature to automatically download "
                           "the latest directories.") },
    };
    for (const auto &option : options) {
        auto *button = new QRadioButton(option[0]);
        button->setChecked(column->count() == 2);
        column->addWidget(button);
        column->addWidget(wrapped(option[1]));
    }
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const char *caption : { "< &Back", "&Next >", "&Cancel" })
        buttons->addWidget(new QPushButton(QString::fromLatin1(caption)));
    column->addLayout(buttons);

    // The wizard's own size, so both fill the same pixels.
    dialog.setFixedSize(494, 359);
    if (!qEnvironmentVariableIsEmpty("QUILLMERE_EVENT_LOOP_PROBE"))
        dialog.installEventFilter(new FirstPaintReporter(&dialog));
    dialog.show();
    return app.exec();
}
