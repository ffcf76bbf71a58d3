// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks reading and writing of whole files. A write must replace the target as a unit or fail,
// give a reason if asked for one, and leave the old file and its folder as they were. Many results
// are compared with raw bytes that the two helpers move through QFile directly, so reading and
// writing cannot hide each other's mistakes. The byte reader answers with a marker text for a file
// it cannot open, which keeps a missing file apart from an empty one. Failures come from real
// conditions in a temporary folder or from a hook that must be cleared afterwards.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A short write counts as a failure too, so a test does not go on with half of its setup on disk.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_TextFile : public QObject
{
    Q_OBJECT
private slots:
    void writeThenRead_replacesLongerFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        QVERIFY(writeTextFile(path, QStringLiteral("a much longer first text\r\n")));
        // The second text is shorter, so bytes left over from the first would show at the end.
        QVERIFY(writeTextFile(path, QStringLiteral("caf\u00e9\r\n")));
        QCOMPARE(bytesOf(path), QByteArray("caf\xe9\r\n"));
        QCOMPARE(readTextFile(path), QStringLiteral("caf\u00e9\r\n"));
    }

    void writeTextFile_singleByteText_exactBytesNoMarkNoLineEndChange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bytes.txt");
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QVERIFY(writeBytes(path, all));
        const QString text = readTextFile(path);
        QCOMPARE(text.size(), 256);
        // After the 256 characters come a lone line feed, a pair and a character without a byte:
        // 260 bytes are expected, line ends as given and a question mark last.
        QVERIFY(writeTextFile(path, text + QStringLiteral("\n\r\n\u4e2d")));
        QCOMPARE(bytesOf(path), all + "\n\r\n?");
    }

    void readTextFile_missingOrEmptyOrFolderOrPipe_empty()
    {
        QTemporaryDir dir;
        QCOMPARE(readTextFile(dir.filePath("missing")), QString());
        QVERIFY(writeBytes(dir.filePath("empty"), QByteArray()));
        QCOMPARE(readTextFile(dir.filePath("empty")), QString());
        QCOMPARE(readTextFile(dir.path()), QString());
        QCOMPARE(readTextFile(QString()), QString());
        // A pipe named like a script has no writer: reading it must not wait for one.
        const QByteArray pipe = QFile::encodeName(dir.filePath("automatic_pipe.xml"));
        // Opening a pipe for reading normally blocks until someone opens it for writing, so a
        // plain open would hang the test here.
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        QCOMPARE(readTextFile(dir.filePath("automatic_pipe.xml")), QString());
    }

    void readTextFile_largeFile_readWhole()
    {
        QTemporaryDir dir;
        // The 7 extra bytes keep the size from being a multiple of any usual block, so a read that
        // stops at the last full block comes out short.
        QByteArray bytes(3 * 1024 * 1024 + 7, 'x');
        bytes[0] = '\xe9';
        QVERIFY(writeBytes(dir.filePath("large"), bytes));
        const QString text = readTextFile(dir.filePath("large"));
        QCOMPARE(text.size(), bytes.size());
        QCOMPARE(text.at(0), QChar(0xe9));
    }

    void writeTextFile_missingFolder_falseAndNothingCreated()
    {
        QTemporaryDir dir;
        QVERIFY(!writeTextFile(dir.filePath("no/such/folder/x.txt"), QStringLiteral("x")));
        QVERIFY(QDir(dir.path()).isEmpty());
        // The caller can tell the user why.
        QString error;
        QVERIFY(!writeTextFile(dir.filePath("no/such/folder/x.txt"), QStringLiteral("x"), &error));
        QVERIFY2(!error.isEmpty(), "no reason given");
    }

    void writeTextFile_targetIsFolder_falseAndFolderKept()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("taken");
        QVERIFY(QDir(dir.path()).mkdir("taken"));
        QVERIFY(writeBytes(target + "/inside.txt", "kept"));
        QVERIFY(!writeTextFile(target, QStringLiteral("new")));
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(bytesOf(target + "/inside.txt"), QByteArray("kept"));
        // Hidden entries are listed too, so a temporary file with a leading dot would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { "taken" });
    }

    void writeTextFile_readOnlyFolder_falseAndOldFileIntact()
    {
        // Root may write anywhere, so the folder's permissions would not stop it.
        if (::geteuid() == 0)
            QSKIP("running as root: folder permissions do not apply");
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.dat");
        QVERIFY(writeTextFile(path, QStringLiteral("old text\r\n")));
        QFile folder(dir.path());
        const QFile::Permissions before = folder.permissions();
        // The folder can be listed and entered but gets no new entries. The old file itself stays
        // writable, so a writer that went straight into it would succeed and spoil it.
        QVERIFY(folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        QString error;
        const bool written
            = writeTextFile(path, QStringLiteral("new text that is longer\r\n"), &error);
        const QStringList entries
            = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // The permissions come back before the results are checked: a failing check leaves the
        // function at once, and the content of the temporary folder could then not be removed.
        QVERIFY(folder.setPermissions(before));
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(bytesOf(path), QByteArray("old text\r\n"));
        // No temporary file is left beside it either.
        QCOMPARE(entries, QStringList { "settings.dat" });
    }

    // A disk that fills up while the new content is written: half of it has
    // reached the temporary file when the write fails.
    void write_failsMidway_oldFileKeptAndReasonTold_data()
    {
        QTest::addColumn<bool>("textWriter");
        QTest::addColumn<QByteArray>("old"); // empty: no file before
        QTest::newRow("text, replacing") << true << QByteArray("old text\r\nline two\r\n");
        QTest::newRow("text, new file") << true << QByteArray();
        QTest::newRow("bytes, replacing") << false << QByteArray("old\0bytes\xff");
        QTest::newRow("bytes, new file") << false << QByteArray();
    }
    void write_failsMidway_oldFileKeptAndReasonTold()
    {
        QFETCH(bool, textWriter);
        QFETCH(QByteArray, old);
        QTemporaryDir dir;
        const QString path = dir.filePath("target.txt");
        if (!old.isEmpty())
            QVERIFY(writeBytes(path, old));
        QStringList asked;
        // The text the hook returns is taken as the reason why the write failed; the path is kept
        // to see what was asked about.
        setWriteFailureHookForTesting([&](const QString &target) {
            asked << target;
            return QStringLiteral("No space left on device");
        });
        // The text is plain ASCII, so both writers should store the same bytes and one comparison
        // fits all rows.
        const QString text = QStringLiteral("a new text, longer than the old one\r\n").repeated(50);
        QString error;
        const bool written = textWriter ? writeTextFile(path, text, &error)
                                        : writeFileBytes(path, text.toLatin1(), &error);
        // Cleared before the checks: a failing check returns early, and the hook would stay set
        // for later tests while holding a reference to asked, which is gone by then.
        setWriteFailureHookForTesting({});

        QVERIFY(!written);
        // One question for one write, and about the target, not the temporary file.
        QCOMPARE(asked, QStringList { path });
        QCOMPARE(error, QStringLiteral("No space left on device"));
        if (old.isEmpty())
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(bytesOf(path), old);
        // The half-written temporary file is gone too.
        const QStringList entries
            = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(entries, old.isEmpty() ? QStringList() : QStringList { "target.txt" });

        // Once the disk has room again the same write goes through.
        QVERIFY(writeTextFile(path, text, &error));
        QCOMPARE(bytesOf(path), text.toLatin1());
    }

    void writeFailureHook_onlyThePathsItNames()
    {
        QTemporaryDir dir;
        const QString failing = dir.filePath("failing.txt");
        const QString other = dir.filePath("other.txt");
        // A null string lets the write go on, so one hook can fail one path and spare the others.
        setWriteFailureHookForTesting([&](const QString &target) {
            return target == failing ? QStringLiteral("Disk quota exceeded") : QString();
        });
        const bool failingWritten = writeTextFile(failing, QStringLiteral("x"));
        QString error;
        const bool otherWritten = writeTextFile(other, QStringLiteral("y"), &error);
        setWriteFailureHookForTesting({});
        QVERIFY(!failingWritten);
        QVERIFY(otherWritten);
        QVERIFY(error.isEmpty());
        QCOMPARE(bytesOf(other), QByteArray("y"));
        QVERIFY(!QFile::exists(failing));
    }

    void writeFileBytes_everyByte_storedAsGiven()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("copy.bin");
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QVERIFY(writeFileBytes(path, all));
        QCOMPARE(bytesOf(path), all);
        // Writing nothing still succeeds and leaves an existing file of zero bytes, in place of
        // the 256 from before.
        QVERIFY(writeFileBytes(path, QByteArray()));
        QCOMPARE(bytesOf(path), QByteArray());
    }
};

QTEST_GUILESS_MAIN(tst_TextFile)
#include "tst_textfile.moc"
