#include "settings/ProgramFolder.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_ProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void override_namesEveryFileInsideIt()
    {
        QTemporaryDir dir;
        ProgramFolder::setOverride(dir.path());
        QCOMPARE(ProgramFolder::path(), dir.path());
        QCOMPARE(ProgramFolder::filePath("settings.dat"), dir.path() + "/settings.dat");
        QCOMPARE(ProgramFolder::scriptsPath(), dir.path() + "/scripts");
        QCOMPARE(ProgramFolder::cachePath(), dir.path() + "/Cache");
        ProgramFolder::setOverride(QString());
    }
};

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
