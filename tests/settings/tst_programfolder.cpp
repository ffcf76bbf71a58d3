// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {
// The parent folder has to exist already, because QFile creates files but not folders; callers
// make it with mkpath() first. A failed open is recorded and leaves this helper, not the test that
// called it. The bytes reach the disk when the QFile is destroyed at the end.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below a folder, with its size, to show nothing was added or changed.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Paths are relative to the folder, so a file holding "<script>build</script>" is listed
        // as "build/scripts/automatic_build.xml 22".
        files << QDir(folder).relativeFilePath(it.filePath()) + QLatin1Char(' ')
                + QString::number(it.fileInfo().size());
    }
    // QDirIterator promises no order, so two listings can be compared only once they are sorted.
    files.sort();
    return files;
}

enum class Layout { BuildFolder, Installed };
// The folder a row should end up with. DataFolder and HomeOverride are filled by copying, while
// OwnFolder is used where it stands.
enum class Expected { OwnFolder, DataFolder, HomeOverride };
} // namespace

// Test table columns hold their values by meta type, which these macros provide for the two enums.
// They belong at global scope, after the enums are defined.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(Expected)

class tst_ProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void resolve_homeOverride_createdAndSeededOnce();
    void resolve_writableOwnFolder_isUsedAsItIs();
    void resolve_readOnlyOwnFolder_usesSeededDataFolder();
    // Qt Test pairs this slot with the next one by the _data suffix: it fills the table, then the
    // test runs once per row.
    void resolve_layout_picksFolderSeededFromShippedCatalogue_data();
    void resolve_layout_picksFolderSeededFromShippedCatalogue();
};

void tst_ProgramFolder::resolve_homeOverride_createdAndSeededOnce()
{
    QTemporaryDir own, home;
    QDir(own.path()).mkpath(QStringLiteral("scripts"));
    writeFile(own.path() + "/scripts/automatic_a.xml", "<script>a</script>");
    // Neither "nested" nor "home" exists yet, so resolve() has to create the whole path.
    const QString folder = home.path() + "/nested/home";

    QCOMPARE(ProgramFolder::resolve(own.path(), folder, QString()), folder);
    QCOMPARE(QDir(folder + "/scripts").entryList(QDir::Files), QStringList { "automatic_a.xml" });

    // The user's catalogue is theirs from then on: a removed script stays removed.
    QVERIFY(QFile::remove(folder + "/scripts/automatic_a.xml"));
    // The program's own folder still holds the script, and the scripts folder in the home is now
    // empty. An empty catalogue must therefore not be taken as a sign that it was never seeded.
    QCOMPARE(ProgramFolder::resolve(own.path(), folder, QString()), folder);
    QVERIFY(QDir(folder + "/scripts").entryList(QDir::Files).isEmpty());
}

// With no override, a writable folder is returned even though it has no scripts folder, and the
// data folder is not created as a side effect.
void tst_ProgramFolder::resolve_writableOwnFolder_isUsedAsItIs()
{
    QTemporaryDir own, data;
    QCOMPARE(ProgramFolder::resolve(own.path(), QString(), data.path() + "/Quillmere"), own.path());
    QVERIFY(!QDir(data.path() + "/Quillmere").exists());
}

void tst_ProgramFolder::resolve_readOnlyOwnFolder_usesSeededDataFolder()
{
    // Permission bits do not stop root from writing, so the folder made read-only below would
    // still count as writable.
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir own, data;
    QDir(own.path()).mkpath(QStringLiteral("scripts"));
    writeFile(own.path() + "/scripts/manual_b.xml", "<script>b</script>");
    // This comes after the script is written, since nothing can be added to the folder afterwards.
    // The execute bit stays because without it the scripts folder inside could not be reached for
    // copying.
    QVERIFY(QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString dataFolder = data.path() + "/Quillmere";
    QCOMPARE(ProgramFolder::resolve(own.path(), QString(), dataFolder), dataFolder);
    QVERIFY(QFile::exists(dataFolder + "/scripts/manual_b.xml"));
    // QTemporaryDir can delete the folder's contents only once the owner may write to it again.
    QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_ProgramFolder::resolve_layout_picksFolderSeededFromShippedCatalogue_data()
{
    // The values streamed into each row below must follow the order of these columns.
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("homeSet");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<bool>("inBackground");

    QTest::newRow("build folder") << Layout::BuildFolder << false << Expected::OwnFolder << false;
    QTest::newRow("build folder, QUILLMERE_HOME")
        << Layout::BuildFolder << true << Expected::HomeOverride << false;
    // The prefix is writable here, as it is for an install into ~/.local:
    // the user's files still go to the data folder, never beside the program.
    QTest::newRow("installed layout")
        << Layout::Installed << false << Expected::DataFolder << false;
    QTest::newRow("installed layout, QUILLMERE_HOME")
        << Layout::Installed << true << Expected::HomeOverride << false;
    // The window's start: the same choice, the copy made on a thread.
    QTest::newRow("installed layout, copied in the background")
        << Layout::Installed << false << Expected::DataFolder << true;
    QTest::newRow("build folder, QUILLMERE_HOME, copied in the background")
        << Layout::BuildFolder << true << Expected::HomeOverride << true;
}

void tst_ProgramFolder::resolve_layout_picksFolderSeededFromShippedCatalogue()
{
    QFETCH(Layout, layout);
    QFETCH(bool, homeSet);
    QFETCH(Expected, expected);
    QFETCH(bool, inBackground);

    // build/ holds the program and scripts/ beside it; an installed prefix
    // holds bin/ and share/quillmere/catalogue/.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The program gets a subfolder of its own, so that the listing of its files does not take in
    // the home and data folders created beside it.
    const QString program = root.path() + "/program";
    QString ownFolder;
    QString shippedScript;
    if (layout == Layout::BuildFolder) {
        ownFolder = program + "/build";
        QVERIFY(QDir().mkpath(ownFolder + "/scripts"));
        // Each layout ships a script with a different name, so the final check also tells which
        // catalogue was copied.
        shippedScript = "automatic_build.xml";
        writeFile(ownFolder + "/scripts/" + shippedScript, "<script>build</script>");
    } else {
        ownFolder = program + "/bin";
        QVERIFY(QDir().mkpath(ownFolder));
        // InstalledCatalogue is relative to the program's folder. cleanPath() folds the steps up,
        // so that program/bin leads to program/share/quillmere/catalogue.
        const QString catalogue
            = QDir::cleanPath(ownFolder + '/' + QLatin1String(ProgramFolder::InstalledCatalogue));
        QCOMPARE(catalogue, program + "/share/quillmere/catalogue");
        QVERIFY(QDir().mkpath(catalogue));
        shippedScript = "manual_installed.xml";
        writeFile(catalogue + '/' + shippedScript, "<script>installed</script>");
    }
    // Taken after the tree is built and before resolving, so any difference at the end comes from
    // ProgramFolder.
    const QStringList programFiles = filesBelow(program);
    const QString home = root.path() + "/home";
    const QString dataFolder = root.path() + "/data/Quillmere";

    // A null string stands for no override.
    const QString homeOverride = homeSet ? home : QString();
    QString folder;
    if (inBackground) {
        folder = ProgramFolder::resolveSeedingInBackground(ownFolder, homeOverride, dataFolder);
        // The folder is returned while the copy may still be running. Waiting here keeps the
        // checks from seeing half a catalogue, and the temporary folder from being removed under
        // the thread.
        ProgramFolder::waitForCatalogue();
    } else {
        folder = ProgramFolder::resolve(ownFolder, homeOverride, dataFolder);
    }

    switch (expected) {
    case Expected::OwnFolder:
        QCOMPARE(folder, ownFolder);
        QVERIFY(!QFileInfo::exists(dataFolder));
        // Nothing is copied in this case, so the checks of the seeded catalogue after the switch
        // do not apply.
        return;
    case Expected::DataFolder:
        QCOMPARE(folder, dataFolder);
        break;
    case Expected::HomeOverride:
        QCOMPARE(folder, home);
        QVERIFY(!QFileInfo::exists(dataFolder));
        break;
    }
    // Comparing the whole list also catches an extra file, not just a missing script.
    QCOMPARE(QDir(folder + "/scripts").entryList(QDir::Files), QStringList { shippedScript });
    QCOMPARE(filesBelow(program), programFiles);
}

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
