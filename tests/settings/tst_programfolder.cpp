#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

class tst_ProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void resolve_homeOverride_createdAndSeededOnce();
    void resolve_writableOwnFolder_isUsedAsItIs();
    void resolve_readOnlyOwnFolder_usesSeededDataFolder();
};

void tst_ProgramFolder::resolve_homeOverride_createdAndSeededOnce()
{
    QTemporaryDir own, home;
    QDir(own.path()).mkpath(QStringLiteral("scripts"));
    writeFile(own.path() + "/scripts/automatic_a.xml", "<script>a</script>");
    const QString folder = home.path() + "/nested/home";

    QCOMPARE(ProgramFolder::resolve(own.path(), folder, QString()), folder);
    QCOMPARE(QDir(folder + "/scripts").entryList(QDir::Files), QStringList { "automatic_a.xml" });

    // The user's catalogue is theirs from then on: a removed script stays removed.
    QVERIFY(QFile::remove(folder + "/scripts/automatic_a.xml"));
    QCOMPARE(ProgramFolder::resolve(own.path(), folder, QString()), folder);
    QVERIFY(QDir(folder + "/scripts").entryList(QDir::Files).isEmpty());
}

void tst_ProgramFolder::resolve_writableOwnFolder_isUsedAsItIs()
{
    QTemporaryDir own, data;
    QCOMPARE(ProgramFolder::resolve(own.path(), QString(), data.path() + "/Quillmere"), own.path());
    QVERIFY(!QDir(data.path() + "/Quillmere").exists());
}

void tst_ProgramFolder::resolve_readOnlyOwnFolder_usesSeededDataFolder()
{
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir own, data;
    QDir(own.path()).mkpath(QStringLiteral("scripts"));
    writeFile(own.path() + "/scripts/manual_b.xml", "<script>b</script>");
    QVERIFY(QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString dataFolder = data.path() + "/Quillmere";
    QCOMPARE(ProgramFolder::resolve(own.path(), QString(), dataFolder), dataFolder);
    QVERIFY(QFile::exists(dataFolder + "/scripts/manual_b.xml"));
    QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
