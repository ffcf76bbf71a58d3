// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three programs answer --help and --version on standard output and end,
// the window program included, with no display to open a window on; a
// command line they cannot take ends with exit status 2.
#include "support/ProgramRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// One minute, handed to runProgram with each start so that the limit is the same for all three
// programs.
constexpr int kWaitMs = 60000;

// The QUILLMERE_ macros come from the build and must expand to string literals, since
// QStringLiteral takes nothing else. A name that is neither of the first two falls through to the
// catalogue tool, so a misspelt program in a row starts that tool instead of stopping here.
QString programPath(const QString &name)
{
    if (name == QLatin1String("quillmere"))
        return QStringLiteral(QUILLMERE_WINDOW);
    if (name == QLatin1String("quillmere-submit"))
        return QStringLiteral(QUILLMERE_SUBMIT);
    return QStringLiteral(QUILLMERE_CATALOG);
}

// No display at all, and Qt told to use the X11 platform, which ends the
// program at once when it finds no X server: only a program that answers
// before it connects to a display gets through.
QProcessEnvironment noDisplay(const QString &home)
{
    // The rest of the caller's environment is kept, such as library search paths the programs may
    // need to start at all.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Home and data folders all point at the test's temporary folder, so a program that follows
    // these variables keeps away from the files of whoever runs the test.
    environment.insert(QStringLiteral("QUILLMERE_HOME"), home);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    return environment;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// A column name in the table and the name in QFETCH must agree, as must their types.
class tst_ProgramOptions : public QObject
{
    Q_OBJECT
private slots:
    void version_printsGnuLines_data();
    void version_printsGnuLines();
    void help_printsUsage_noWindow_data();
    void help_printsUsage_noWindow();
    void catalog_badCommandLine_exitsTwo_data();
    void catalog_badCommandLine_exitsTwo();

private:
    // Made once with the test object and shared by every row, so anything a program leaves there
    // is still present for the next one. It is removed when the object goes.
    QTemporaryDir m_home;
};

void tst_ProgramOptions::version_printsGnuLines_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("quillmere") << "quillmere" << QStringList { "--version" };
    // The option has to be found behind another argument too, not just in first place.
    QTest::newRow("quillmere, after /debug")
        << "quillmere" << QStringList { "/debug", "--version" };
    QTest::newRow("quillmere-submit") << "quillmere-submit" << QStringList { "--version" };
    QTest::newRow("quillmere-catalog") << "quillmere-catalog" << QStringList { "--version" };
    QTest::newRow("quillmere-catalog -v") << "quillmere-catalog" << QStringList { "-v" };
}

// The output is compared whole, so a changed licence line or an extra line break in a program
// needs the same change here. The first line is the row's program name, a blank and the version,
// which ties each program to its own name.
void tst_ProgramOptions::version_printsGnuLines()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const ProgramRun run
        = runProgram(programPath(program), arguments, noDisplay(m_home.path()), kWaitMs);
    // Checked before the text, with standard error as the message, so a program that could not
    // start its work shows its own complaint instead of a long text difference.
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out,
        program.toUtf8()
            + " " QUILLMERE_VERSION "\n"
              "Copyright (C) 2026 The Quillmere developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
    QCOMPARE(run.err, QByteArray());
}

// The mentions column holds a piece of text that belongs in that program's usage, which shows that
// the usage is more than a bare heading.
void tst_ProgramOptions::help_printsUsage_noWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("mentions");
    QTest::newRow("quillmere --help")
        << "quillmere" << QStringList { "--help" } << QByteArray("/debug");
    QTest::newRow("quillmere -h") << "quillmere" << QStringList { "-h" } << QByteArray("/debug");
    // With both options given the usage is expected, not the version text.
    QTest::newRow("quillmere, help before version")
        << "quillmere" << QStringList { "--help", "--version" } << QByteArray("/debug");
    QTest::newRow("quillmere-submit")
        << "quillmere-submit" << QStringList { "--help" } << QByteArray("indexnow-key");
    QTest::newRow("quillmere-catalog --help")
        << "quillmere-catalog" << QStringList { "--help" } << QByteArray("--output");
    QTest::newRow("quillmere-catalog -h")
        << "quillmere-catalog" << QStringList { "-h" } << QByteArray("--output");
}

void tst_ProgramOptions::help_printsUsage_noWindow()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, mentions);
    const ProgramRun run
        = runProgram(programPath(program), arguments, noDisplay(m_home.path()), kWaitMs);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.out.startsWith("Usage:"), run.out.constData());
    QVERIFY2(run.out.contains(mentions), run.out.constData());
    QVERIFY2(run.out.contains("--version"), run.out.constData());
    // Qt's own options are not this program's to offer.
    QVERIFY2(!run.out.contains("--help-all"), run.out.constData());
    QCOMPARE(run.err, QByteArray());
}

// The expected status is a column because one row differs: 2 stands for a command line that cannot
// be taken, 1 for a well-formed one whose folder cannot be used.
void tst_ProgramOptions::catalog_badCommandLine_exitsTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no folder") << QStringList {} << 2;
    // The same existing folder twice, so only the number of arguments can be at fault.
    QTest::newRow("two folders") << QStringList { m_home.path(), m_home.path() } << 2;
    QTest::newRow("unknown option") << QStringList { "--frobnicate", m_home.path() } << 2;
    QTest::newRow("Qt's help-all") << QStringList { "--help-all" } << 2;
    // The option comes last, so no argument is left to be its value.
    QTest::newRow("output without its file") << QStringList { m_home.path(), "-o" } << 2;
    // Not a usage error: the folder is named, it just is not one.
    QTest::newRow("not a folder") << QStringList { m_home.filePath("missing") } << 1;
}

void tst_ProgramOptions::catalog_badCommandLine_exitsTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const ProgramRun run = runProgram(
        programPath("quillmere-catalog"), arguments, noDisplay(m_home.path()), kWaitMs);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("quillmere-catalog: "), run.err.constData());
    // Ending in a line break and holding just one means a single complete line: a usage text
    // printed after the message would fail here.
    QVERIFY2(run.err.endsWith("\n") && run.err.count('\n') == 1, run.err.constData());
}

QTEST_GUILESS_MAIN(tst_ProgramOptions)
#include "tst_programoptions.moc"
