#include "app/frmWizard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    frmWizard w;
    w.show();
    return app.exec();
}
