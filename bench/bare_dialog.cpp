// The anchor of the start-up benchmark: the least a Qt Widgets program can
// do to put a dialog of the wizard's size on the screen. What the wizard
// costs on top of this is what its own code costs, whatever the machine.
#include <QApplication>
#include <QDialog>
#include <QEvent>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    // The wizard's own fixed size, so both fill the same pixels.
    dialog.setFixedSize(494, 359);
    if (!qEnvironmentVariableIsEmpty("QUILLMERE_EVENT_LOOP_PROBE"))
        dialog.installEventFilter(new FirstPaintReporter(&dialog));
    dialog.show();
    return app.exec();
}
