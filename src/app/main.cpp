// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "catalogue/UpdateStaging.h"
#include "settings/ProgramFolder.h"
#include "settings/ProgramVersion.h"
#include "settings/Translations.h"
#include "ui/EndProgram.h"
#include "ui/WizardWindow.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>

#include <cstdio>

namespace {

// The desktop entry's name, the icon's themed name and the AppStream id: one
// name, so the menu, the task bar and the window are seen as one program.
const QString kDesktopId = QStringLiteral("org.quillmere.Quillmere");

// Set to make the program quit by itself once its window has been painted,
// so a test can start the real, installed program and see it come up.
constexpr char kQuitWhenShownVariable[] = "QUILLMERE_QUIT_WHEN_SHOWN";

// The icon the desktop entry names: from the icon theme once installed, else
// the copy built into the program. Only the sizes a window frame and task bar
// show are taken: the window system is handed every size an icon has, and
// decoding the large ones at start costs time and memory for nothing.
QIcon programIcon()
{
    const QIcon themed = QIcon::fromTheme(kDesktopId);
    QIcon icon;
    for (const int size : { 16, 32, 48 }) {
        if (themed.isNull())
            icon.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size));
        else
            icon.addPixmap(themed.pixmap(size));
    }
    return icon;
}

// Gives the program and its window their icon once the window has been
// painted: looking the icon up in the theme loads the image format plugins
// and reads the theme's index, which the first page does not need to show.
// Until then the window has the icon it sets itself.
class IconWhenShown : public QObject
{
public:
    explicit IconWhenShown(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so the paint completes first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const QIcon icon = programIcon();
                    QApplication::setWindowIcon(icon);
                    m_window->setWindowIcon(icon);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

class QuitWhenShown : public QObject
{
public:
    explicit QuitWhenShown(QObject *parent)
        : QObject(parent)
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so the paint completes first; then the program ends the
            // way it always does.
            QMetaObject::invokeMethod(this, &EndProgram::now, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Writes text to standard output and says, as the exit status, whether it
// all arrived (a full disk or a closed pipe is a failure).
int printed(const QByteArray &text)
{
    const bool written
        = std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before the application object exists: it would connect to
    // the display, and there may be none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    switch (CommandLine::request(arguments)) {
    case CommandLine::Request::Help: {
        // In the user's language: a core application reads the translation
        // without touching the display.
        QCoreApplication core(argc, argv);
        Translations::install({ QStringLiteral("quillmere") });
        return printed(CommandLine::helpText().toUtf8());
    }
    case CommandLine::Request::Version:
        return printed(ProgramVersion::text("quillmere"));
    case CommandLine::Request::Window:
        break;
    }

    QApplication app(argc, argv);
    // Names the per-user data folder used when the program's folder is read-only
    // or the program is installed; on X11 it is also the window's class
    // (WM_CLASS "quillmere", "Quillmere"), which the desktop entry names.
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    QGuiApplication::setDesktopFileName(kDesktopId);
    // The program ends only by terminating the process, never by its last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    Translations::install({ QStringLiteral("quillmere"), QStringLiteral("quillmere-submit") });

    // An update killed halfway is completed or undone before the window
    // reads the catalogue.
    const QString programFolder = ProgramFolder::pathSeedingInBackground();
    finishInterruptedUpdate(programFolder + QStringLiteral("/scripts"));
    // The window builds its first page while being created; pending events run
    // once, then it is shown and its handlers run the program.
    auto *wizard = new WizardWindow(
        programFolder, CommandLine::isDebug(CommandLine::text(QCoreApplication::arguments())));
    new IconWhenShown(wizard);
    if (!qEnvironmentVariableIsEmpty(kQuitWhenShownVariable))
        wizard->installEventFilter(new QuitWhenShown(wizard));
    QCoreApplication::processEvents();
    wizard->show();
    return app.exec();
}
