#include "app/CommandLine.h"

#include <QtTest>

// Only the exact switch "/debug" starts the wizard in debug mode (page number
// shown, Cancel ends without asking).
class tst_commandline : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_arguments_joinedAndDebugExact_data();
    void commandLine_arguments_joinedAndDebugExact();
};

void tst_commandline::commandLine_arguments_joinedAndDebugExact_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("debug");
    QTest::newRow("none") << QStringList { "quillmere" } << "" << false;
    QTest::newRow("debug") << QStringList { "quillmere", "/debug" } << "/debug" << true;
    QTest::newRow("capitals") << QStringList { "quillmere", "/DEBUG" } << "/DEBUG" << false;
    QTest::newRow("extra argument")
        << QStringList { "quillmere", "/debug", "x" } << "/debug x" << false;
    QTest::newRow("dash") << QStringList { "quillmere", "-debug" } << "-debug" << false;
    QTest::newRow("empty argument")
        << QStringList { "quillmere", "/debug", "" } << "/debug " << false;
    QTest::newRow("no program name") << QStringList {} << "" << false;
}

void tst_commandline::commandLine_arguments_joinedAndDebugExact()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    QFETCH(bool, debug);
    QCOMPARE(CommandLine::text(arguments), text);
    QCOMPARE(CommandLine::isDebug(text), debug);
}

QTEST_GUILESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
