// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/IniFile.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests reading and writing of ini files on real files in one temporary folder. The data functions
// supply rows, and the function of the same name runs once for each. The writing tests compare
// whole files byte by byte, because the main promise is that a write changes the lines it is meant
// to change and keeps the rest, apart from line endings.
class tst_Ini : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString fileWith(const QByteArray &bytes)
    {
        // The counter lives as long as the program, so each call gets a new name such as f1.ini or
        // f2.ini. Tests that compare two copies of the same content depend on that.
        static int serial = 0;
        const QString path = m_dir.filePath(QStringLiteral("f%1.ini").arg(++serial));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture");
        f.write(bytes);
        // The file is closed when f goes out of scope on return, so its bytes are written out
        // before the caller uses the path.
        return path;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        // The marker keeps a file that was never made apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void readIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray basic = "[Settings]\r\nName=Ann\r\nEmail = a@b.c \r\n";
        QTest::newRow("plain") << basic << "Settings"
                               << "Name"
                               << "Ann";
        QTest::newRow("blanks trimmed") << basic << "Settings"
                                        << "Email"
                                        << "a@b.c";
        QTest::newRow("section ignores case") << basic << "SETTINGS"
                                              << "Name"
                                              << "Ann";
        QTest::newRow("key ignores case") << basic << "Settings"
                                          << "nAmE"
                                          << "Ann";
        QTest::newRow("missing key") << basic << "Settings"
                                     << "Other"
                                     << "";
        QTest::newRow("missing section") << basic << "Feeds"
                                         << "Name"
                                         << "";
        // The last line has no line break and must still be read.
        QTest::newRow("lf only") << QByteArray("[A]\nk=v\n[B]\nk=w") << "B"
                                 << "k"
                                 << "w";
        QTest::newRow("first key wins") << QByteArray("[A]\r\nk=1\r\nk=2\r\n") << "A"
                                        << "k"
                                        << "1";
        QTest::newRow("first section wins") << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << "A"
                                            << "k"
                                            << "1";
        // The search ends with the first section of that name. A key that stands only in the
        // second one is not found, even though the file contains it.
        QTest::newRow("key only in duplicate section")
            << QByteArray("[A]\r\nx=1\r\n[A]\r\nk=2\r\n") << "A"
            << "k"
            << "";
        // Lines above the first header belong to no section, so k=0 is passed over.
        QTest::newRow("key before any section") << QByteArray("k=0\r\n[A]\r\nk=1\r\n") << "A"
                                                << "k"
                                                << "1";
        QTest::newRow("no sections") << QByteArray("k=1\r\nk=2\r\n") << "A"
                                     << "k"
                                     << "";
        QTest::newRow("line without equals skipped")
            << QByteArray("[A]\r\njunk line\r\nk=1\r\n") << "A"
            << "k"
            << "1";
        QTest::newRow("comment not a key") << QByteArray("[A]\r\n;k=0\r\n#k=9\r\nk=1\r\n") << "A"
                                           << "k"
                                           << "1";
        // The line is split at its first equals sign; later ones are part of the value.
        QTest::newRow("value keeps later equals") << QByteArray("[A]\r\nk=a=b\r\n") << "A"
                                                  << "k"
                                                  << "a=b";
        // An empty value and a missing key give the same answer, so a caller cannot tell them
        // apart with this function.
        QTest::newRow("empty value") << QByteArray("[A]\r\nk=\r\n") << "A"
                                     << "k"
                                     << "";
        QTest::newRow("empty file") << QByteArray() << "A"
                                    << "k"
                                    << "";
        // The three mark bytes EF BB BF make the file count as UTF-8, so C5 81 is read as the one
        // letter U+0141.
        QTest::newRow("UTF-8 behind its mark")
            << QByteArray("\xef\xbb\xbf[A]\r\nk=\xc5\x81ukasz\r\n") << "A"
            << "k" << QStringLiteral("\u0141ukasz");
        // Without the mark each byte is one character, as in Windows-1252: E9 is an e with acute
        // accent and 80 is the euro sign.
        QTest::newRow("single byte text") << QByteArray("[A]\r\nk=caf\xe9\x80\r\n") << "A"
                                          << "k"
                                          << "caf\u00e9\u20ac";
        // The length is passed because the content has zero bytes, at which QByteArray would
        // otherwise stop. The header with a zero byte inside it does not count as section A.
        QTest::newRow("binary") << QByteArray("\x00\xff[A\x00]\r\n\x01=\x02\r\n[A]\r\nk=1\r\n", 24)
                                << "A"
                                << "k"
                                << "1";
        QTest::newRow("300 characters whole") << "[A]\r\nk=" + QByteArray(300, 'x') + "\r\n"
                                              << "A"
                                              << "k" << QString(300, QLatin1Char('x'));
        // 1 << 20 is 1048576 characters, with no line break at the end: a value is not cut at a
        // fixed buffer size.
        QTest::newRow("1 MB value whole") << "[A]\r\nk=" + QByteArray(1 << 20, 'y') << "A"
                                          << "k" << QString(1 << 20, QLatin1Char('y'));
    }
    void readIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(readIniValue(section, key, fileWith(content)), expected);
    }

    void readIni_missingFile_empty()
    {
        QCOMPARE(readIniValue("A", "k", m_dir.filePath("none.ini")), QString());
    }

    // An empty "before" stands for a file that does not exist yet, not for one without content;
    // writeIni() tells the two apart.
    void writeIni_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("new file") << QByteArray() << "Settings"
                                  << "Email"
                                  << "a@b.c" << QByteArray("[Settings]\r\nEmail=a@b.c\r\n");
        // Names match without regard to case, so "a" finds [A] and "K" finds k=1. The key line
        // takes the spelling of the caller while the header keeps its own, and the later
        // duplicates stay as they are.
        QTest::newRow("replace first key of first section")
            << QByteArray("[A]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\n") << "a"
            << "K"
            << "x" << QByteArray("[A]\r\nK=x\r\nk=2\r\n[a]\r\nk=3\r\n");
        // The new key goes right after the last key line of the section, so the comment and the
        // blank lines below it still stand in front of [B].
        QTest::newRow("append after last key, before blank lines")
            << QByteArray("[A]\r\nk=1\r\n; note\r\n\r\n\r\n[B]\r\nj=2\r\n") << "A"
            << "m"
            << "v" << QByteArray("[A]\r\nk=1\r\nm=v\r\n; note\r\n\r\n\r\n[B]\r\nj=2\r\n");
        // With no key to follow, the line goes directly below the header.
        QTest::newRow("append to empty section") << QByteArray("[A]\r\n\r\n[B]\r\n") << "A"
                                                 << "k"
                                                 << "v" << QByteArray("[A]\r\nk=v\r\n\r\n[B]\r\n");
        QTest::newRow("new section at end")
            << QByteArray("[A]\r\nk=1\r\n") << "Feeds"
            << "mru"
            << "1" << QByteArray("[A]\r\nk=1\r\n[Feeds]\r\nmru=1\r\n");
        // Writing an empty value leaves the line in place; it is not a way to remove a key.
        QTest::newRow("empty value keeps key") << QByteArray("[A]\r\nk=1\r\n") << "A"
                                               << "k"
                                               << "" << QByteArray("[A]\r\nk=\r\n");
        // The leading blank is stored, although reading would trim it. In a new file the accented
        // letter becomes the single byte E9, with no mark in front.
        QTest::newRow("value stored as given") << QByteArray() << "A"
                                               << "k"
                                               << " v \u00e9" << QByteArray("[A]\r\nk= v \xe9\r\n");
        // Each carriage return and each line feed turns into a blank, so "v\r\n[B]" is stored as
        // "v", two blanks and "[B]" on one line. Otherwise a value could start a section of its
        // own.
        QTest::newRow("line break in value cannot add lines")
            << QByteArray() << "A"
            << "k"
            << "v\r\n[B]" << QByteArray("[A]\r\nk=v  [B]\r\n");
        // All lines get the same ending when the file is rewritten, including the last, which had
        // none.
        QTest::newRow("lf file comes back as cr lf")
            << QByteArray("# head\n[A]\nk=1\n[B]\r\nj=2") << "B"
            << "j"
            << "3" << QByteArray("# head\r\n[A]\r\nk=1\r\n[B]\r\nj=3\r\n");
        QTest::newRow("UTF-8 file stays UTF-8")
            << QByteArray("\xef\xbb\xbf; \xe6\x9d\x8e\r\n[A]\r\nk=\xe6\x9d\x8e\r\n") << "A"
            << "k"
            << "v" << QByteArray("\xef\xbb\xbf; \xe6\x9d\x8e\r\n[A]\r\nk=v\r\n");
        // The mark alone does not settle the encoding. A lone E9 is not valid UTF-8, and decoding
        // it as such would lose the byte for good.
        QTest::newRow("mark before bytes that are not UTF-8: kept byte for byte")
            << QByteArray("\xef\xbb\xbf; caf\xe9\r\n[A]\r\n") << "A"
            << "k"
            << "v" << QByteArray("\xef\xbb\xbf; caf\xe9\r\n[A]\r\nk=v\r\n");
        // The lengths count the zero byte: 9 bytes before, and 14 with the five of "k=v" and its
        // line ending.
        QTest::newRow("binary kept") << QByteArray("\x00\xff\r\n[A]\r\n", 9) << "A"
                                     << "k"
                                     << "v" << QByteArray("\x00\xff\r\n[A]\r\nk=v\r\n", 14);
    }
    void writeIni()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // The row name serves as the file name, so rows that start without a file do not meet each
        // other's results.
        const QString path = before.isEmpty()
            ? m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()))
            : fileWith(before);
        // Any result other than 0 means success.
        QVERIFY(writeIniValue(section, key, value, path) != 0);
        QCOMPARE(bytesOf(path), after);
    }

    void writeIni_handEditedFile_keepsEverythingElse()
    {
        // Line endings are mixed on purpose, with a comment, a stray line, a blank line and an
        // empty entry that all have to survive.
        const QByteArray edited = "; settings of Quillmere\n"
                                  "[Settings]\r\n"
                                  "Name = Ann Smith\n"
                                  "# who to mail\r\n"
                                  "Email=a@b.c\n"
                                  "stray text\n"
                                  "\n"
                                  "[Feeds]\n"
                                  "mru=2\r\n"
                                  "1=http://a.example/rss\n"
                                  "2=\n";
        const QString path = fileWith(edited);
        QVERIFY(writeIniValue("settings", "email", "z@y.x", path));
        // Goes after "2=", since a key with an empty value still counts as the last key of the
        // section.
        QVERIFY(writeIniValue("Feeds", "3", "http://c.example/rss", path));
        QVERIFY(writeIniValue("Feeds", "mru", "3", path));
        QCOMPARE(bytesOf(path),
            QByteArray("; settings of Quillmere\r\n"
                       "[Settings]\r\n"
                       "Name = Ann Smith\r\n"
                       "# who to mail\r\n"
                       "email=z@y.x\r\n"
                       "stray text\r\n"
                       "\r\n"
                       "[Feeds]\r\n"
                       "mru=3\r\n"
                       "1=http://a.example/rss\r\n"
                       "2=\r\n"
                       "3=http://c.example/rss\r\n"));
        // The blanks around the equals sign stay in the file, yet the value is read without them.
        QCOMPARE(readIniValue("Settings", "Name", path), QStringLiteral("Ann Smith"));
    }

    void writeIniValues_severalKeys_sameAsOneByOne()
    {
        const QByteArray before = "[A]\r\nk=1\r\n; c\r\n[B]\r\nx=0\r\n";
        // The order and the case matter here. n is added after k, K replaces k, m is added after
        // n, and N replaces the n just added. That gives K=3, N=5, m=4, so a later write must see
        // the result of the earlier ones in the same batch.
        const QList<QPair<QString, QString>> writes { { "n", "2" }, { "K", "3" }, { "m", "4" },
            { "N", "5" } };
        const QString batch = fileWith(before);
        const QString single = fileWith(before);
        QVERIFY(writeIniValues("a", writes, batch));
        for (const auto &write : writes)
            QVERIFY(writeIniValue("a", write.first, write.second, single));
        QCOMPARE(bytesOf(batch), QByteArray("[A]\r\nK=3\r\nN=5\r\nm=4\r\n; c\r\n[B]\r\nx=0\r\n"));
        QCOMPARE(bytesOf(single), bytesOf(batch));
        const QString fresh = m_dir.filePath("fresh.ini");
        QVERIFY(writeIniValues("C", writes, fresh));
        // In a new file the keys stand in the order of their first mention: N keeps the place that
        // n took.
        QCOMPARE(bytesOf(fresh), QByteArray("[C]\r\nN=5\r\nK=3\r\nm=4\r\n"));
    }

    // Several sections in one rewrite: the file is what the writes one
    // section after the other make of it, a section without values is left
    // alone, and an unusable name stores nothing at all.
    void writeIniSections_sameAsSectionBySection()
    {
        const QByteArray before = "[A]\r\nk=1\r\n; c\r\n[B]\r\nx=0\r\n";
        // The sections come in a different order than in the file and with one unknown name.
        // Existing ones keep their place, and C is added at the end.
        const QList<IniSectionValues> sections { { "b", { { "x", "9" }, { "y", "8" } } },
            { "Empty", {} }, { "C", { { "z", "7" } } }, { "a", { { "K", "2" } } } };
        const QString together = fileWith(before);
        const QString apart = fileWith(before);
        QVERIFY(writeIniSections(sections, together));
        for (const IniSectionValues &section : sections) {
            // The empty section is skipped here to match the batch, which must not add a header
            // for it.
            if (!section.values.isEmpty())
                QVERIFY(writeIniValues(section.section, section.values, apart));
        }
        QCOMPARE(bytesOf(together),
            QByteArray("[A]\r\nK=2\r\n; c\r\n[B]\r\nx=9\r\ny=8\r\n[C]\r\nz=7\r\n"));
        QCOMPARE(bytesOf(apart), bytesOf(together));

        const QString refused = fileWith(before);
        QString error;
        // The first section is fine by itself; the blank key in the second one refuses the whole
        // call. All names must therefore be checked before anything is written.
        QCOMPARE(writeIniSections(
                     { { "A", { { "k", "5" } } }, { "B", { { " ", "6" } } } }, refused, &error),
            0);
        QVERIFY(!error.isEmpty());
        QCOMPARE(bytesOf(refused), before);
    }

    // Removed keys go, every line of each, from the first matching section
    // only, before that section's values are written; comments stay, and a
    // missing section is not made just to remove keys.
    void writeIniSections_removedKeys_takenOutOfFirstMatchingSection()
    {
        // Section A holds the key k twice, as k=1 and K=3, and a second section [a] holds it once
        // more.
        const QByteArray before = "; head\r\n[A]\r\nk=1\r\n; about j\r\nj=2\r\nK=3\r\nm=4\r\n"
                                  "[a]\r\nk=5\r\n[B]\r\nk=6\r\n";
        const QString path = fileWith(before);
        // The last list of a section names the keys to remove, matched without regard to case or
        // surrounding blanks. "K" takes out k=1 and K=3, and " j " takes out j=2. Then m is
        // replaced where it stands and n is added after it.
        QVERIFY(writeIniSections(
            { { "a", { { "m", "7" }, { "n", "8" } }, { "K", " j " } }, { "Missing", {}, { "k" } } },
            path));
        QCOMPARE(bytesOf(path),
            QByteArray("; head\r\n[A]\r\n; about j\r\nm=7\r\nn=8\r\n[a]\r\nk=5\r\n"
                       "[B]\r\nk=6\r\n"));

        QString error;
        // An empty name among the keys to remove is refused just like an empty key to write.
        QCOMPARE(writeIniSections({ { "B", {}, { "" } } }, path, &error), 0);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readIniValue("B", "k", path), QStringLiteral("6"));
    }

    void writeIni_emptyNamesOrMissingFolder_fails()
    {
        QCOMPARE(writeIniValue("", "k", "v", m_dir.filePath("a.ini")), 0);
        QCOMPARE(writeIniValue("A", "", "v", m_dir.filePath("a.ini")), 0);
        // The refusal comes before the file is touched, so not even an empty one appears.
        QVERIFY(!QFile::exists(m_dir.filePath("a.ini")));
        QString error;
        // Missing folders are not created on the way; the call fails and gives a reason.
        QCOMPARE(writeIniValue("A", "k", "v", m_dir.filePath("no/such/folder.ini"), &error), 0);
        QVERIFY2(!error.isEmpty(), "no reason given");
    }

    // The disk fills up while the file is rewritten: the hand-edited file
    // stays byte for byte, and the caller hears why.
    void writeIni_failsMidway_fileKeptByteForByte_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // The three rows take the three ways a write can change a file: replacing a line, adding
        // one to a section, and adding a section at the end.
        QTest::newRow("replace a key") << "Settings"
                                       << "Email";
        QTest::newRow("add a key") << "Feeds"
                                   << "3";
        QTest::newRow("add a section") << "Other"
                                       << "k";
    }
    void writeIni_failsMidway_fileKeptByteForByte()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        const QByteArray edited = "; settings of Quillmere\n"
                                  "[Settings]\r\n"
                                  "Name = Ann Smith\n"
                                  "# who to mail\r\n"
                                  "Email=a@b.c\n"
                                  "[Feeds]\n"
                                  "mru=2\r\n"
                                  "1=http://a.example/rss\n"
                                  "2=http://b.example/rss\n";
        const QString path = fileWith(edited);
        // From here on file writes are made to fail with this reason, which stands in for a disk
        // without room. The hook is global, so it affects later tests too until it is cleared.
        setWriteFailureHookForTesting([](const QString &) { return QStringLiteral("Disk full"); });
        QString error;
        const int single = writeIniValue(section, key, "new value", path, &error);
        const int batch = writeIniValues(section, { { key, "x" }, { "more", "y" } }, path);
        // Cleared before the first comparison, because a failed QCOMPARE leaves the function at
        // once and the hook would then break the tests that follow.
        setWriteFailureHookForTesting({});
        QCOMPARE(single, 0);
        QCOMPARE(batch, 0);
        QCOMPARE(error, QStringLiteral("Disk full"));
        QCOMPARE(bytesOf(path), edited);
        // The pattern also finds hidden files and files whose names merely begin with this one, so
        // a leftover temporary file beside it would show up in the list.
        QCOMPARE(QDir(m_dir.path())
                     .entryList({ QFileInfo(path).fileName() + "*" }, QDir::Files | QDir::Hidden),
            QStringList { QFileInfo(path).fileName() });
    }

    void writeThenRead_longValue_storedAndReadWhole()
    {
        const QString path = m_dir.filePath("long.ini");
        const QString value(1 << 20, QLatin1Char('v'));
        QVERIFY(writeIniValue("A", "k", value, path));
        // The 9 extra bytes are "[A]" with its line ending (5), "k=" (2) and the final line ending
        // (2).
        QCOMPARE(QFileInfo(path).size(), qint64(value.size() + 9));
        QCOMPARE(readIniValue("A", "k", path), value);
    }
};

// Runs without a GUI application, since files and text are all it needs.
QTEST_GUILESS_MAIN(tst_Ini)
#include "tst_ini.moc"
