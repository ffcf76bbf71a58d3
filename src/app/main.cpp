#include "app/CommandLine.h"
#include "settings/ProgramFolder.h"
#include "ui/Dialogs.h"
#include "ui/WizardWindow.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>

namespace {

// The desktop entry's name, the icon's themed name and the AppStream id: one
// name, so the menu, the task bar and the window are seen as one program.
const QString kDesktopId = QStringLiteral("org.quillmere.Quillmere");

// Set to make the program quit by itself once its window has been painted,
// so a test can start the real, installed program and see it come up.
constexpr char kQuitWhenShownVariable[] = "QUILLMERE_QUIT_WHEN_SHOWN";

// The installed themed icon, or the copy built into the program when it runs
// from the build folder and no icon theme knows it.
QIcon programIcon()
{
    QIcon bundled;
    for (const int size : { 16, 32, 48, 64, 128, 256 })
        bundled.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(kDesktopId, bundled);
}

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Names the per-user data folder used when the program's folder is read-only
    // or the program is installed; on X11 it is also the window's class
    // (WM_CLASS "quillmere", "Quillmere"), which the desktop entry names.
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    QGuiApplication::setDesktopFileName(kDesktopId);
    const QIcon icon = programIcon();
    QApplication::setWindowIcon(icon);
    // The program ends only by terminating the process, never by its last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    // The window builds its first page while being created; pending events run
    // once, then it is shown and its handlers run the program.
    auto *wizard = new WizardWindow(ProgramFolder::path(),
        CommandLine::isDebug(CommandLine::text(QCoreApplication::arguments())));
    wizard->setWindowIcon(icon);
    if (!qEnvironmentVariableIsEmpty(kQuitWhenShownVariable))
        wizard->installEventFilter(new QuitWhenShown(wizard));
    QCoreApplication::processEvents();
    wizard->show();
    return app.exec();
}
