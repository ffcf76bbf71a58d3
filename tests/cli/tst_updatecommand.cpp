// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quillmere-submit update and the start of quillmere-submit after an update
// that was stopped halfway, run as processes the way a deploy script runs them.
#include "settings/Settings.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "text/TextFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Upper bound for one run of the program, handed to runProgram by ProgramHome::run.
constexpr int kWaitMs = 30000;

// The name and location go in unescaped, so callers must pass text without markup characters such
// as < or &.
QByteArray script(const QByteArray &name, const QByteArray &location)
{
    return "<script>\r\n    <name>" + name + "</name>\r\n    <location>" + location
        + "</location>\r\n</script>\r\n";
}

// The header carries the byte count of the text that follows, so block("a.xml", "abc") gives two
// newlines, "###a.xml,3", a newline and "abc".
QByteArray block(const QByteArray &name, const QByteArray &text)
{
    return "\n\n###" + name + ',' + QByteArray::number(text.size()) + '\n' + text;
}

QByteArray reply(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A throwaway home folder for the program. It goes away with the object, so a test has to read
// back the files it checks while the object is still in scope.
class ProgramHome
{
public:
    ProgramHome() { QDir().mkpath(scriptsFolder()); }

    QString path() const { return m_dir.path(); }
    QString scriptsFolder() const { return m_dir.filePath(QStringLiteral("scripts")); }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("settings.dat")); }

    // Starts from the caller's environment, then takes out the display settings so that a run does
    // not depend on a desktop session, and points the program at the temporary home.
    ProgramRun run(const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QUILLMERE_HOME"), path());
        return runProgram(QStringLiteral(QUILLMERE_SUBMIT), arguments, environment, kWaitMs);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class tst_UpdateCommand : public QObject
{
    Q_OBJECT
private slots:
    // The settings.dat block begins like a script and the -rf block is a complete script, so their
    // names are what gets them skipped. The one good block is still written, yet the exit code is
    // 1.
    void update_blocksNotNamedAsScripts_skippedAndNamed()
    {
        LoopbackServer server;
        server.setReply({ reply(block("automatic_new.xml", script("New", "http://n.example/RPC2"))
            + block("settings.dat", "<script>[Settings]\r\nUpdateServer=evil.example\r\n")
            + block("-rf", script("Dash", "http://d.example/RPC2"))) });
        ProgramHome home;
        // The port is known only once the server exists. The bytes are kept to show afterwards
        // that the settings.dat block did not replace this file.
        const QByteArray settingsBefore
            = "[Settings]\r\nUpdateServer=127.0.0.1:" + QByteArray::number(server.port()) + "\r\n";
        QVERIFY(writeFileBytes(home.settingsFile(), settingsBefore));

        const ProgramRun result = home.run({ "update", "--json" });
        QCOMPARE(result.exitCode, 1);
        const QJsonObject line = QJsonDocument::fromJson(result.out).object();
        QCOMPARE(line.value("written").toInt(-1), 1);
        QCOMPARE(line.value("notScripts").toArray(), QJsonArray({ "settings.dat", "-rf" }));
        // The default of -1 makes a missing key fail here instead of passing for a real 0.
        QCOMPARE(line.value("leftOut").toInt(-1), 0);
        QCOMPARE(line.value("message").toString(),
            QStringLiteral("1 new submission directories and search engines have been added. "
                           "2 files were skipped, their names are not script names: "
                           "settings.dat, -rf."));
        // Hidden entries are listed too, so a staging folder left behind would show up.
        QCOMPARE(QDir(home.scriptsFolder())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { "automatic_new.xml" });
        QCOMPARE(readFileBytes(home.settingsFile()), settingsBefore);
    }

    void start_afterAnUpdateStoppedPastItsMark_listsTheWholeNewCatalogue()
    {
        ProgramHome home;
        const QString scripts = home.scriptsFolder();
        QVERIFY(writeFileBytes(scripts + "/automatic_a.xml", script("Old A", "http://a/RPC2")));
        QVERIFY(writeFileBytes(scripts + "/automatic_b.xml", script("Old B", "http://b/RPC2")));
        // Stopped after its mark, with one of two scripts renamed into place.
        const QString staging = scripts + "/.update-staging";
        QVERIFY(QDir().mkpath(staging));
        QVERIFY(writeFileBytes(scripts + "/automatic_a.xml", script("New A", "http://a/RPC2")));
        // Script B is still the old one in the scripts folder and the new one only in staging,
        // while A is already new in place.
        QVERIFY(writeFileBytes(staging + "/automatic_b.xml", script("New B", "http://b/RPC2")));
        QVERIFY(writeFileBytes(staging + "/.ready", "ready\n"));
        // And a write of the user's own script killed halfway.
        QVERIFY(writeFileBytes(scripts + "/manual_mine.xml.KqWzTb", "<scr"));

        const ProgramRun list = home.run({ "list" });
        QCOMPARE(list.exitCode, 0);
        // New B appears although it was only staged, so the start has to finish the renames before
        // it reads the catalogue.
        QCOMPARE(list.out,
            QByteArray("automatic\tNew A\tautomatic_a.xml\tping\t\t\n"
                       "automatic\tNew B\tautomatic_b.xml\tping\t\t\n"));
        // Neither the staging folder nor the half-written file may remain.
        QCOMPARE(QDir(scripts).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({ "automatic_a.xml", "automatic_b.xml" }));
    }
};

// Runs without a GUI application object, so the test itself needs no display either.
QTEST_GUILESS_MAIN(tst_UpdateCommand)
#include "tst_updatecommand.moc"
