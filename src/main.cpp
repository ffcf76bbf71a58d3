#include "app/CommandLine.h"
#include "app/frmWizard.h"
#include "app/modManifest.h"

#include <QApplication>
#include <unistd.h>

namespace {

// Start procedure: the window builds its first page while being created, pending
// events run once, then the window is shown; from then on its handlers run the program.
void Main(const QString &argumentText)
{
    InitControls();
    auto *wizard = new frmWizard(argumentText);
    QCoreApplication::processEvents();
    wizard->show();
}

} // namespace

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
    Main(CommandLine::text(QCoreApplication::arguments()));
    return app.exec();
}
