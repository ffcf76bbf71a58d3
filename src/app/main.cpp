#include "app/CommandLine.h"
#include "settings/ProgramFolder.h"
#include "ui/WizardWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Names the per-user data folder used when the program's folder is read-only.
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    // The program ends only by terminating the process, never by its last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    // The window builds its first page while being created; pending events run
    // once, then it is shown and its handlers run the program.
    auto *wizard = new WizardWindow(ProgramFolder::path(),
        CommandLine::isDebug(CommandLine::text(QCoreApplication::arguments())));
    QCoreApplication::processEvents();
    wizard->show();
    return app.exec();
}
