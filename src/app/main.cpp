#include "app/CommandLine.h"
#include "settings/ProgramFolder.h"
#include "ui/WizardWindow.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The browser engine's sandbox refuses to start as root.
    if (geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox")) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        flags += flags.isEmpty() ? "--no-sandbox" : " --no-sandbox";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    QApplication app(argc, argv);
    // Names the per-user data folder used when the program's folder is read-only.
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    // The program ends only by terminating the process, never by its last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    // The window builds its first page while being created; pending events run
    // once, then it is shown and its handlers run the program.
    auto *wizard = new WizardWindow(
        ProgramFolder::path(), CommandLine::isDebug(CommandLine::text(QCoreApplication::arguments())));
    QCoreApplication::processEvents();
    wizard->show();
    return app.exec();
}
