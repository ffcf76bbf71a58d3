// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QtTest>

// Makes Request storable in a QVariant, which is how the column added below and QFETCH carry their
// values. The macro has to stand outside any class or namespace, ahead of its first use.
Q_DECLARE_METATYPE(CommandLine::Request)

// Only the exact switch "/debug" starts the wizard in debug mode (page number
// shown, Cancel ends without asking).
class tst_commandline : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_arguments_joinedAndDebugExact_data();
    void commandLine_arguments_joinedAndDebugExact();
    void request_helpOrVersionAnywhere_data();
    void request_helpOrVersionAnywhere();
};

// Each row gives a full argument list, program name first. The expected text leaves that name out
// and joins the rest with single spaces.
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
    // An empty argument still brings its separating space, so the text becomes "/debug " and no
    // longer equals the switch.
    QTest::newRow("empty argument")
        << QStringList { "quillmere", "/debug", "" } << "/debug " << false;
    // Even the program name may be missing; the result is then an empty text, not a read past the
    // list's end.
    QTest::newRow("no program name") << QStringList {} << "" << false;
}

void tst_commandline::commandLine_arguments_joinedAndDebugExact()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    QFETCH(bool, debug);
    QCOMPARE(CommandLine::text(arguments), text);
    // The expected text is passed on, which the comparison above has just shown to equal the
    // joined one.
    QCOMPARE(CommandLine::isDebug(text), debug);
}

void tst_commandline::request_helpOrVersionAnywhere_data()
{
    using Request = CommandLine::Request;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::newRow("none") << QStringList { "quillmere" } << Request::Window;
    QTest::newRow("debug") << QStringList { "quillmere", "/debug" } << Request::Window;
    QTest::newRow("--help") << QStringList { "quillmere", "--help" } << Request::Help;
    QTest::newRow("-h") << QStringList { "quillmere", "-h" } << Request::Help;
    QTest::newRow("--version") << QStringList { "quillmere", "--version" } << Request::Version;
    // Another argument in front does not stop the search for an option.
    QTest::newRow("after /debug") << QStringList { "quillmere", "/debug", "--version" }
                                  << Request::Version;
    // The leftmost option wins: "--version" stands before "--help", so Version is expected.
    QTest::newRow("first of both")
        << QStringList { "quillmere", "--version", "--help" } << Request::Version;
    // Only the exact option: a near miss opens the window as any other argument does.
    QTest::newRow("-help") << QStringList { "quillmere", "-help" } << Request::Window;
    QTest::newRow("-v") << QStringList { "quillmere", "-v" } << Request::Window;
    QTest::newRow("--HELP") << QStringList { "quillmere", "--HELP" } << Request::Window;
    // The program's own name is never an option, whatever it is.
    QTest::newRow("program named --help") << QStringList { "--help" } << Request::Window;
}

void tst_commandline::request_helpOrVersionAnywhere()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Request, request);
    QCOMPARE(CommandLine::request(arguments), request);
}

// Builds only a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
