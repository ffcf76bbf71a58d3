// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes on a real disk that is full: a tiny tmpfs mounted in a mount
// namespace of this test's own, filled with zeros until the kernel says
// ENOSPC. Mounting needs root; elsewhere the tests skip and the write hook of
// the other tests stands in for the full disk.
#include "catalogue/ScriptCatalogue.h"
#include "catalogue/UpdateFile.h"
#include "history/HistoryStore.h"
#include "settings/ProgramFolder.h"
#include "settings/Settings.h"
#include "submit/ReplyCache.h"
#include "submit/ReplyPageStore.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as "<missing>", so a lost file can never pass for an empty
// one in the comparisons below.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Aborts the whole run on failure, because a half-written starting file would make the later
// "kept" checks meaningless.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QFile buffers its writes, so a lack of room may show only at the flush; checking write()
    // alone would miss it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
}

// Every entry of folder and below, temporary files included.
QStringList allEntries(const QString &folder)
{
    // Sorted by name, with a folder directly before its own contents, which are prefixed with its
    // name, as in "scripts", "scripts/automatic_a.xml". The expected lists in the tests rely on
    // this order. An empty folder gives an empty list.
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo &info :
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        names << info.fileName();
        if (info.isDir()) {
            for (const QString &inner : allEntries(info.filePath()))
                names << info.fileName() + QLatin1Char('/') + inner;
        }
    }
    return names;
}

// Builds a small script file. The padding adds blanks before the closing tag, so a test can change
// the size and the bytes while name and location stay the same.
QString script(const QString &name, int padding = 0)
{
    return QStringLiteral("<script>\r\n    <name>") + name
        + QStringLiteral("</name>\r\n    <location>http://x/RPC2</location>\r\n")
        + QString(padding, QLatin1Char(' ')) + QStringLiteral("</script>\r\n");
}

// One file inside an update reply: two line breaks, ###, the file name, a comma, the length of the
// text, a line break and the text. The length counts characters, which equals bytes as long as the
// text stays ASCII. script("A", 10) is 91 characters long, so its header reads
// "###automatic_a.xml,91".
QString updateBlock(const QString &fileName, const QString &text)
{
    return QStringLiteral("\n\n###") + fileName + QLatin1Char(',') + QString::number(text.size())
        + QLatin1Char('\n') + text;
}

} // namespace

// The tests share one mounted disk. Qt Test calls initTestCase once, init before each test and
// cleanupTestCase at the end. A test puts its files on the disk, takes away the room, tries to
// write, and then compares both the old bytes and the full listing, so that a leftover temporary
// file fails it too.
class tst_FullDisk : public QObject
{
    Q_OBJECT

    QTemporaryDir m_mountPoint;
    // Set only after the mount has succeeded, so that cleanupTestCase does not try to unmount a
    // plain folder.
    bool m_mounted = false;
    QString m_disk; // the tmpfs

    // Fills the disk with zeros until it has no room left, first in pages,
    // then byte by byte.
    bool fillDisk(const QString &disk = {})
    {
        // Without an argument the shared disk is filled; the history test passes the larger disk
        // it mounts for itself.
        const QByteArray path
            = QFile::encodeName((disk.isEmpty() ? m_disk : disk) + QStringLiteral("/filler"));
        // Plain system calls are used here because the loop needs the exact count of each write
        // and the errno of the last one, without a buffer in between.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        const QByteArray zeros(4096, '\0');
        // A whole page at a time is quick, but it stops as soon as a write fails or comes up
        // short. The second round then uses up what is left byte by byte, and ends with a write
        // that fails outright and so sets errno.
        for (qsizetype chunk : { qsizetype(4096), qsizetype(1) }) {
            while (::write(fd, zeros.constData(), chunk) == chunk) { }
        }
        // Read before close(), which may overwrite errno.
        const int code = errno;
        ::close(fd);
        // Any other reason for stopping counts as a failure, since the tests compare messages with
        // the text for ENOSPC.
        return code == ENOSPC;
    }
    // Removes the contents but keeps the mount. It relies on initTestCase having set m_disk,
    // because QDir takes an empty path for the current folder.
    void emptyDisk()
    {
        const QDir disk(m_disk);
        for (const QString &name :
            disk.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QFileInfo info(disk.filePath(name));
            if (info.isDir())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
    }

private slots:
    // The order matters: root rights are needed for the calls that follow, and the namespace must
    // be separate and private before anything is mounted. A QSKIP here skips all tests of the
    // class, not just this step.
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root; the write hook tests cover the rest");
        QVERIFY(m_mountPoint.isValid());
        // A mount namespace of this process alone, with nothing propagating
        // back, so the small disk never shows anywhere else.
        if (::unshare(CLONE_NEWNS) != 0)
            QSKIP(qPrintable(QStringLiteral("no private mount namespace: ")
                + QString::fromLocal8Bit(std::strerror(errno))));
        // A new namespace starts with the propagation settings of the old one, so on a system with
        // shared mounts the tmpfs would still spread. MS_REC applies the change to all mounts
        // below the root as well.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP(qPrintable(QStringLiteral("mounts cannot be made private: ")
                + QString::fromLocal8Bit(std::strerror(errno))));
        m_disk = m_mountPoint.path();
        // 64 KiB is 16 pages of 4096 bytes. A tmpfs hands out room in whole pages, so even a tiny
        // new file with content needs a free one.
        if (::mount(
                "tmpfs", QFile::encodeName(m_disk).constData(), "tmpfs", 0, "size=64k,mode=0700")
            != 0)
            QSKIP(qPrintable(QStringLiteral("tmpfs cannot be mounted: ")
                + QString::fromLocal8Bit(std::strerror(errno))));
        m_mounted = true;
    }

    void cleanupTestCase()
    {
        // MNT_DETACH takes the disk out of the tree even if something still holds it open. It has
        // to happen before m_mountPoint is destroyed, since a folder with a mount on it cannot be
        // removed.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_disk).constData(), MNT_DETACH);
    }

    // Each test starts with an empty disk, even when the one before stopped halfway and left its
    // filler behind.
    void init() { emptyDisk(); }

    void settings_fullDisk_everyByteKept()
    {
        QByteArray before = "; Quillmere settings, edited by hand\r\n"
                            "[Settings]\r\n"
                            "Timeout=30\r\n"
                            "# the address directories mail back to\r\n"
                            "Email=ann@example.com\r\n"
                            "Name=Ann Author\r\n";
        // The loop ends between 3900 and 3937 bytes and the feeds add 64, so the file stays just
        // under one page of 4096 bytes.
        while (before.size() < 3900)
            before
                += "; a note kept in the file, line " + QByteArray::number(before.size()) + "\r\n";
        before += "[Feeds]\r\nmru=2\r\n1=http://a.example/rss\r\n2=http://b.example/rss\r\n";
        const QString path = m_disk + QStringLiteral("/settings.dat");
        writeBytes(path, before);
        // The settings file must be in place before this call, as nothing more fits afterwards.
        QVERIFY(fillDisk());

        // What a run stores on the way to the log page.
        Settings settings(path);
        QVERIFY(!settings.setValue(QStringLiteral("Name"), QStringLiteral("New Name")));
        // The reason has to be the system's own text for ENOSPC, not just some non-empty message.
        QCOMPARE(settings.writeError(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QVERIFY(!settings.setValue(QStringLiteral("Email"), QStringLiteral("new@example.com")));
        QVERIFY(!settings.addRecentFeed(QStringLiteral("http://c.example/rss")));
        QCOMPARE(settings.writeError(), QString::fromLocal8Bit(std::strerror(ENOSPC)));

        QCOMPARE(bytesOf(path), before);
        // The listing shows that no temporary file is left beside the settings.
        QCOMPARE(allEntries(m_disk), QStringList({ "filler", "settings.dat" }));
        // A refused value must not linger in memory either: the same object still answers with
        // what the file holds.
        QCOMPARE(settings.value(QStringLiteral("Name")), QStringLiteral("Ann Author"));
        // Newest first: mru=2, so entry 2 comes before entry 1, and the refused third feed is
        // absent.
        QCOMPARE(settings.recentFeeds(),
            QStringList({ "http://b.example/rss", "http://a.example/rss" }));

        // With room again the same writes go through.
        QVERIFY(QFile::remove(m_disk + QStringLiteral("/filler")));
        // The same Settings object is used again, so an earlier failure must not block later
        // writes.
        QVERIFY(settings.addRecentFeed(QStringLiteral("http://c.example/rss")));
        QCOMPARE(settings.recentFeeds().value(0), QStringLiteral("http://c.example/rss"));
    }

    void script_fullDisk_oldScriptKeptNewOneAbsent()
    {
        const QString scripts = m_disk + QStringLiteral("/scripts");
        QVERIFY(QDir().mkpath(scripts));
        const QByteArray old = script(QStringLiteral("A")).toLatin1();
        writeBytes(scripts + QStringLiteral("/automatic_a.xml"), old);
        QVERIFY(fillDisk());

        ScriptCatalogue catalogue(scripts);
        QString error;
        // This name belongs to a script already on the disk, while "Fresh" below has no file yet.
        // The two calls cover replacing a file and creating one.
        QVERIFY(!catalogue.addScript(ScriptKind::Automatic, QStringLiteral("A"),
            QStringLiteral("http://new.example/RPC2"), {}, &error));
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QVERIFY(!catalogue.addScript(ScriptKind::Manual, QStringLiteral("Fresh"),
            QStringLiteral("http://new.example/form"), QStringLiteral("a=b"), &error));

        QCOMPARE(bytesOf(scripts + QStringLiteral("/automatic_a.xml")), old);
        // Neither a file for "Fresh" nor a temporary one may remain.
        QCOMPARE(
            allEntries(m_disk), QStringList({ "filler", "scripts", "scripts/automatic_a.xml" }));
    }

    void update_fullDisk_noScriptCountedOrChanged()
    {
        const QString scripts = m_disk + QStringLiteral("/scripts");
        QVERIFY(QDir().mkpath(scripts));
        const QByteArray old = script(QStringLiteral("A")).toLatin1();
        writeBytes(scripts + QStringLiteral("/automatic_a.xml"), old);
        QVERIFY(fillDisk());

        // One block changes a script that exists, with 10 blanks of padding to make its bytes
        // differ from the old ones, and the other brings a new script.
        const QString reply = QStringLiteral("HTTP/1.0 200 OK\r\n\r\n")
            + updateBlock(QStringLiteral("automatic_a.xml"), script(QStringLiteral("A"), 10))
            + updateBlock(QStringLiteral("manual_new.xml"), script(QStringLiteral("New")));
        // The count covers scripts that really reached the disk, not the blocks found in the
        // reply.
        QCOMPARE(updateScripts(reply, scripts).writtenCount, 0);
        QCOMPARE(bytesOf(scripts + QStringLiteral("/automatic_a.xml")), old);
        QCOMPARE(
            allEntries(m_disk), QStringList({ "filler", "scripts", "scripts/automatic_a.xml" }));

        // With room again the update is taken whole.
        QVERIFY(QFile::remove(m_disk + QStringLiteral("/filler")));
        // The very same reply now counts 2, which shows that the 0 above came from the full disk
        // and not from a reply that could not be read.
        QCOMPARE(updateScripts(reply, scripts).writtenCount, 2);
        QCOMPARE(bytesOf(scripts + QStringLiteral("/manual_new.xml")),
            script(QStringLiteral("New")).toLatin1());
    }

    void log_fullDisk_oldLogKept()
    {
        const QString path = m_disk + QStringLiteral("/run log.txt");
        const QByteArray old = "Pinging Alpha Pings .. OK\r\n";
        writeBytes(path, old);
        QVERIFY(fillDisk());
        QString error;
        // 200 lines of 24 characters make 4800, more than one page, against 27 bytes in the old
        // log.
        const QString log = QStringLiteral("Pinging Beta .. Failed\r\n").repeated(200);
        QVERIFY(!writeTextFile(path, log, &error));
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(bytesOf(path), old);
        // A new log file is not left behind empty either.
        QVERIFY(!writeTextFile(m_disk + QStringLiteral("/new log.txt"), log, &error));
        QCOMPARE(allEntries(m_disk), QStringList({ "filler", "run log.txt" }));
    }

    void seeding_fullDisk_wholeCatalogueOrNone()
    {
        QTemporaryDir own; // the program's own folder, on an ordinary disk
        QVERIFY(QDir(own.path()).mkpath(QStringLiteral("scripts")));
        // Each script is a little over 6000 bytes and so takes two pages, 8 KiB. The filler below
        // leaves 12 KiB, or three pages: the first script fits and the second does not. fillDisk()
        // would leave no room at all and so could not stop the copy midway.
        for (const char *name : { "automatic_a.xml", "automatic_b.xml", "manual_c.xml" })
            writeBytes(own.path() + QStringLiteral("/scripts/") + QLatin1String(name),
                script(QLatin1String(name), 6000).toLatin1());
        const QString home = m_disk + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(home));
        // Room for one script but not for all three.
        writeBytes(m_disk + QStringLiteral("/filler"), QByteArray(64 * 1024 - 12 * 1024, '\0'));

        // Has to be announced before resolve() runs. Qt Test also fails the test if this exact
        // warning never comes, so the line checks the message as well.
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(QStringLiteral("The catalogue could not be copied to ") + home
                + QStringLiteral("/scripts: ") + QString::fromLocal8Bit(std::strerror(ENOSPC))));
        // The home folder is still the answer when the copy fails; only the catalogue is absent.
        QCOMPARE(ProgramFolder::resolve(own.path(), home, QString()), home);
        // Not even an empty scripts folder may stay behind, although one script had room.
        QCOMPARE(allEntries(home), QStringList());

        // The next start, with room, copies the catalogue whole.
        QVERIFY(QFile::remove(m_disk + QStringLiteral("/filler")));
        // The same call as before now succeeds, so the failed attempt left nothing that stops a
        // later one.
        QCOMPARE(ProgramFolder::resolve(own.path(), home, QString()), home);
        QCOMPARE(allEntries(home),
            QStringList({ "scripts", "scripts/automatic_a.xml", "scripts/automatic_b.xml",
                "scripts/manual_c.xml" }));
        QCOMPARE(bytesOf(home + QStringLiteral("/scripts/manual_c.xml")),
            bytesOf(own.path() + QStringLiteral("/scripts/manual_c.xml")));
    }

    void replyPage_fullDisk_noPageAndWhySaid()
    {
        const QString cache = m_disk + QStringLiteral("/Cache");
        QVERIFY(QDir().mkpath(cache));
        QVERIFY(fillDisk());

        ReplyPageStore store(cache);
        TranslatableText problem;
        // An empty path is how save() reports failure; the reason arrives through the last
        // argument.
        QCOMPARE(
            store.save(QStringLiteral("<p>Sorry</p>"), QStringLiteral("dir.example"), {}, &problem),
            QString());
        // The three values go in with a single arg() call, so a percent sign inside one of them is
        // not taken for another placeholder.
        QCOMPARE(problem.english(),
            QStringLiteral("The reply page could not be saved to %1/%2.html: %3")
                .arg(cache, cacheFileName(QStringLiteral("dir.example")),
                    QString::fromLocal8Bit(std::strerror(ENOSPC))));
        QCOMPARE(allEntries(m_disk), QStringList({ "Cache", "filler" }));
    }

    void history_fullDisk_runRefusedAndEarlierRunsKept()
    {
        // SQLite's journal and shared memory need more room than the small
        // disk has even when empty: a disk of its own, filled the same way.
        const QString disk = m_disk + QStringLiteral("/history");
        QVERIFY(QDir().mkpath(disk));
        QVERIFY(
            ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=1m,mode=0700")
            == 0);
        // A failed QVERIFY returns from the function at once, so the unmount hangs on the scope.
        // The guard is declared before the stores and is therefore destroyed after them, when the
        // database is closed. While mounted, the folder could not be removed by the next
        // emptyDisk().
        const auto unmount
            = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString path = disk + QStringLiteral("/history.sqlite");
        RecordedRun first;
        first.startedAt = QDateTime(QDate(2026, 12, 2), QTime(9, 0), Qt::UTC);
        first.task = QStringLiteral("automatic");
        first.feedAddress = QStringLiteral("https://notes.example/feed.xml");
        first.source = QStringLiteral("command line");
        RecordedResult result;
        result.name = QStringLiteral("A");
        result.scriptFile = QStringLiteral("automatic_a.xml");
        result.protocol = QStringLiteral("ping");
        first.results = { result };
        {
            // The inner scope destroys this store before the disk is filled, so the first run is
            // complete on the disk by then.
            HistoryStore store(path);
            QVERIFY(store.open());
            QVERIFY2(store.record(first), qPrintable(store.problem()));
        }
        QVERIFY(fillDisk(disk));

        HistoryStore store(path);
        // Opening may still work on a full disk; what cannot be written is refused whole.
        RecordedRun big = first;
        big.results.clear();
        // 200 results with a reply page of 1024 bytes each come to 200 KiB, far more than a few
        // spare bytes inside the database could take.
        for (int i = 0; i < 200; ++i) {
            RecordedResult r = result;
            r.replyPage = QByteArray(1024, 'p');
            big.results.append(r);
        }
        // The refusal may come from open() or from record(). Either is accepted, as long as
        // problem() then gives a reason.
        const bool recorded = store.open() && store.record(big);
        QVERIFY(!recorded);
        QVERIFY2(!store.problem().isEmpty(), "no reason given");

        QVERIFY(QFile::remove(disk + QStringLiteral("/filler")));
        // A fresh store reads what is really in the file, not what the refused one may still hold
        // in memory.
        HistoryStore again(path);
        QVERIFY2(again.open(), qPrintable(again.problem()));
        QVERIFY(again.notice().isEmpty()); // not taken for damage
        // Just the first run: no part of the large one may appear as a run of its own.
        QCOMPARE(again.runs().size(), 1);
    }
};

// Starts without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_FullDisk)
#include "tst_fulldisk.moc"
