// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/HttpClient.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "support/LoopbackServer.h"
#include "text/TextFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

// Runs Settings against real files and compares what it returns, and often the exact bytes it
// leaves on disk. Each test works on the one path set by init(): writeSettings() puts a prepared
// file there, Settings reads or changes it, and settingsBytes() fetches the result. Several tests
// construct Settings before the file is written, so they rely on it reading the file when a method
// is called and not in its constructor. Table-driven tests take their rows from the slot with the
// same name and the _data suffix.
class tst_Settings : public QObject
{
    Q_OBJECT

    // Each test gets a settings file of its own in a fresh folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Names a file that does not exist until a test or Settings writes it.
    QString m_path;

    // Opening with WriteOnly empties an existing file, so the bytes given become the whole
    // content. There is no text mode, so line ends arrive exactly as written in the test.
    void writeSettings(const QByteArray &bytes) const
    {
        QFile f(m_path);
        // QVERIFY would only leave this helper and let the test go on with the wrong file; qFatal
        // ends the run.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write settings");
        f.write(bytes);
    }
    // A missing file and an empty one both come back as an empty array.
    QByteArray settingsBytes() const
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Qt Test calls this before each test function and before each row of a table. Replacing m_dir
    // deletes the previous folder, so no settings carry over from one row to the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("settings.dat"));
    }

    void filePath_isTheGivenFile()
    {
        QCOMPARE(Settings(m_path).filePath(), m_path);
        // Constructing Settings and asking for its path must not create the file; the first stored
        // value does.
        QVERIFY(!QFile::exists(m_path));
        Settings(m_path).setValue("Email", "a@b.c");
        QVERIFY(QFile::exists(m_path));
    }

    void setValueValue_emptySection_meansSettings()
    {
        Settings settings(m_path);
        QCOMPARE(settings.value("Email"), QString());
        settings.setValue("Email", "a@b.c");
        settings.setValue("Name", "Ann", "Other");
        QCOMPARE(settings.value("Email"), QStringLiteral("a@b.c"));
        // Key and section names are matched without regard to case, and "SETTINGS" names the same
        // section as leaving the argument out.
        QCOMPARE(settings.value("email", "SETTINGS"), QStringLiteral("a@b.c"));
        // The name was stored under Other, so the default section must still report it as unset.
        QCOMPARE(settings.value("Name"), QString());
        QCOMPARE(settings.value("Name", "Other"), QStringLiteral("Ann"));
    }

    // A name outside the single-byte table turns the file into UTF-8 with a
    // byte order mark; everything hand-written in it is kept, and a name that
    // fits changes nothing while the file is single-byte.
    void setValue_nameOutsideSingleByte_fileBecomesUtf8AndKeepsTheRest_data()
    {
        QTest::addColumn<QString>("name");
        // The UTF-8 bytes expected in the file, written out separately so that the test does not
        // depend on Qt's own encoder: U+0141, for example, is C5 81.
        QTest::addColumn<QByteArray>("nameBytes");
        QTest::newRow("Polish") << QStringLiteral("\u0141ukasz") << QByteArray("\xc5\x81ukasz");
        QTest::newRow("Chinese") << QStringLiteral("\u674e\u96f7")
                                 << QByteArray("\xe6\x9d\x8e\xe9\x9b\xb7");
    }
    void setValue_nameOutsideSingleByte_fileBecomesUtf8AndKeepsTheRest()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, nameBytes);
        writeSettings("; written by hand, caf\xe9\n"
                      "[Settings]\r\n"
                      "Email = a@b.c\r\n"
                      "# the name goes here\r\n"
                      "[Feeds]\r\n"
                      "mru=1\r\n"
                      "1=http://a.example/rss\r\n");
        Settings settings(m_path);
        QVERIFY(settings.setValue("Name", QStringLiteral("Ren\u00e9e")));
        // The new entry goes directly after the section's last entry, Email, and so before the
        // comment that closes the section. The final "e" of the name is spelled \x65 because a hex
        // escape takes in all hex digits that follow: "\xe9e" would be read as one oversized
        // character.
        QCOMPARE(settingsBytes(),
            QByteArray("; written by hand, caf\xe9\r\n[Settings]\r\nEmail = a@b.c\r\n"
                       "Name=Ren\xe9\x65\r\n# the name goes here\r\n[Feeds]\r\nmru=1\r\n"
                       "1=http://a.example/rss\r\n"));

        QVERIFY(settings.setValue("Name", name));
        // Changing the encoding means re-encoding the whole file: the E9 in the hand-written
        // comment becomes C3 A9, and the mark EF BB BF goes in front. The Name line is replaced
        // where it stands, not added again.
        QCOMPARE(settingsBytes(),
            "\xef\xbb\xbf; written by hand, caf\xc3\xa9\r\n[Settings]\r\nEmail = a@b.c\r\nName="
                + nameBytes
                + "\r\n# the name goes here\r\n[Feeds]\r\nmru=1\r\n"
                  "1=http://a.example/rss\r\n");
        // New Settings objects have to find these values from the file alone, which shows that the
        // mark and the encoding are understood on reading.
        QCOMPARE(Settings(m_path).value("Name"), name);
        QCOMPARE(Settings(m_path).value("Email"), QStringLiteral("a@b.c"));
        QCOMPARE(Settings(m_path).recentFeeds(), QStringList { "http://a.example/rss" });

        // Once UTF-8, the file stays so, and later writes keep the name.
        QVERIFY(settings.addRecentFeed(QStringLiteral("http://b.example/\u00e9")));
        QVERIFY(settings.setValue("Email", QStringLiteral("c@d.e")));
        const QByteArray bytes = settingsBytes();
        QVERIFY(bytes.startsWith("\xef\xbb\xbf; written by hand, caf\xc3\xa9\r\n"));
        QVERIFY(bytes.contains("\r\nName=" + nameBytes + "\r\n"));
        QVERIFY(bytes.endsWith(
            "\r\nmru=2\r\n1=http://a.example/rss\r\n2=http://b.example/\xc3\xa9\r\n"));
        QCOMPARE(Settings(m_path).value("Name"), name);
    }

    void addRecentFeed_firstRun_writesMruAndEntryOne()
    {
        Settings settings(m_path);
        settings.setValue("Email", "a@b.c");
        settings.addRecentFeed("http://a.example/rss");
        // The missing Feeds section is added at the end of the file, with the count ahead of the
        // first entry.
        QCOMPARE(settingsBytes(),
            QByteArray("[Settings]\r\nEmail=a@b.c\r\n[Feeds]\r\nmru=1\r\n"
                       "1=http://a.example/rss\r\n"));
        QCOMPARE(settings.recentFeeds(), QStringList { "http://a.example/rss" });
    }

    // What a submission stores as it starts, in one go: the same file as the
    // values and the recent feed stored one after the other.
    void storeSubmissionDetails_sameAsOneByOne_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("withValues");
        const QByteArray used = "[Settings]\r\nEmail=old@b.c\r\nTimeout=30\r\n[Feeds]\r\nmru=2\r\n"
                                "1=http://a.example/rss\r\n2=http://b.example/rss\r\n";
        QTest::newRow("first run, name and e-mail") << QByteArray() << true;
        QTest::newRow("used file, name and e-mail") << used << true;
        QTest::newRow("used file, the feed only") << used << false;
        // With no values to store, the combined call must not add a Settings section, since
        // storing the feed alone would not do so either.
        QTest::newRow("no settings section, the feed only")
            << QByteArray("[Feeds]\r\nmru=1\r\n1=x\r\n") << false;
        // The added feed repeats entry 1 in another case, entry 2 is empty, and entries 3 and 4
        // differ only in case. Tidying therefore has to work the same way in both routes.
        QTest::newRow("emptied and repeated entries, name and e-mail") << QByteArray(
            "[Feeds]\r\nmru=4\r\n1=http://a.example/rss\r\n2=\r\n"
            "3=http://b.example/rss\r\n4=http://B.example/rss\r\n") << true;
    }
    void storeSubmissionDetails_sameAsOneByOne()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, withValues);
        const QList<QPair<QString, QString>> values = withValues
            ? QList<QPair<QString, QString>> { { "Name", "Ann" }, { "Email", "a@b.c" } }
            : QList<QPair<QString, QString>> {};
        // Differs only in case from the first entry of the used file, so that feed has to move to
        // the newest place instead of being listed twice.
        const QString feed = QStringLiteral("HTTP://A.example/RSS");
        // With nothing to start from, the file is left missing, as on a first run, and not created
        // empty.
        if (!before.isEmpty())
            writeSettings(before);
        QVERIFY(Settings(m_path).storeSubmissionDetails(values, feed));
        const QByteArray together = settingsBytes();

        // The second route has to start from the same state as the first, so the result of the
        // combined call is removed and the starting content put back.
        QFile::remove(m_path);
        if (!before.isEmpty())
            writeSettings(before);
        Settings apart(m_path);
        for (const auto &value : values)
            QVERIFY(apart.setValue(value.first, value.second));
        QVERIFY(apart.addRecentFeed(feed));
        QCOMPARE(together, settingsBytes());
        // value(0) gives an empty string for an empty list, so a lost feed shows up as a failed
        // comparison and not as a crash.
        QCOMPARE(apart.recentFeeds().value(0), feed);
    }

    void addRecentFeed_repeatedAddressIgnoringCase_movesToNewest()
    {
        Settings settings(m_path);
        settings.addRecentFeed("http://a.example/rss");
        settings.addRecentFeed("http://b.example/rss");
        settings.addRecentFeed("HTTP://A.example/RSS");
        // Reading the entries directly shows the numbering in the file. After a and b, adding A
        // drops entry 1, moves b from 2 to 1 and puts A at 2, so the count stays 2 and no entry 3
        // appears.
        QCOMPARE(readIniValue("Feeds", "mru", m_path), QStringLiteral("2"));
        QCOMPARE(readIniValue("Feeds", "1", m_path), QStringLiteral("http://b.example/rss"));
        QCOMPARE(readIniValue("Feeds", "2", m_path), QStringLiteral("HTTP://A.example/RSS"));
        QVERIFY(!settingsBytes().contains("\r\n3="));
        // recentFeeds() returns the newest first, the reverse of the order in the file.
        QCOMPARE(settings.recentFeeds(),
            (QStringList { "HTTP://A.example/RSS", "http://b.example/rss" }));
    }

    // Whatever the order of use, the section holds mru and entries 1..mru,
    // oldest first, each feed once, none empty.
    void addRecentFeed_runs_eachFeedOnceOldestFirst_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("oldestFirst");
        const QString a = QStringLiteral("http://a.example/rss");
        const QString b = QStringLiteral("http://b.example/rss");
        const QString c = QStringLiteral("http://c.example/rss");
        const QString d = QStringLiteral("http://d.example/rss");
        QStringList thirty;
        for (int i = 0; i < 30; ++i)
            thirty << a;
        QTest::newRow("one feed thirty times") << thirty << QStringList { a };
        // Step by step: a, b, c and b again give a, c, b. The upper-case address then replaces a
        // at the end, giving c, b, A, and d follows. The spelling used last is the one kept.
        QTest::newRow("mixed, one used again in other case")
            << QStringList { a, b, c, b, QStringLiteral("HTTP://A.EXAMPLE/rss"), d }
            << QStringList { c, b, QStringLiteral("HTTP://A.EXAMPLE/rss"), d };
        QTest::newRow("newest used again") << QStringList { a, b, b } << QStringList { a, b };
        // Blanks and tabs around an address are cut off before it is stored. The empty address
        // adds nothing, yet the call still has to return true, as the loop in the test checks each
        // result.
        QTest::newRow("blanks around, empty address")
            << QStringList { a, QStringLiteral("  ") + b + QStringLiteral("\t"), QString(), a }
            << QStringList { b, a };
    }
    void addRecentFeed_runs_eachFeedOnceOldestFirst()
    {
        QFETCH(QStringList, added);
        QFETCH(QStringList, oldestFirst);
        Settings settings(m_path);
        for (const QString &address : added)
            QVERIFY(settings.addRecentFeed(address));
        // Builds the whole section by hand, so a stray empty entry or a gap in the numbers fails
        // the comparison as well.
        QByteArray expected = "[Feeds]\r\nmru=" + QByteArray::number(oldestFirst.size()) + "\r\n";
        for (qsizetype i = 0; i < oldestFirst.size(); ++i)
            expected += QByteArray::number(i + 1) + '=' + oldestFirst[i].toLatin1() + "\r\n";
        QCOMPARE(settingsBytes(), expected);
        QStringList newestFirst = oldestFirst;
        std::reverse(newestFirst.begin(), newestFirst.end());
        QCOMPARE(settings.recentFeeds(), newestFirst);
    }

    // A file written when a feed used again left its older entry empty (or
    // edited by hand into repeats) is tidied by the next add; every other
    // line stays byte for byte.
    void addRecentFeed_fileWithEmptiedEntries_tidiedOtherLinesKept_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("oldestFirst");
        const QString a = QStringLiteral("http://a.example/rss");
        const QString b = QStringLiteral("http://b.example/rss");
        // Entries 1 to 29 are empty and the feed sits at number 30. After the next add the count
        // must fall from 30 to 1, or to 2 if another feed is added.
        QStringList thirtyRuns;
        for (int i = 0; i < 29; ++i)
            thirtyRuns << QString();
        thirtyRuns << a;
        QTest::newRow("thirty runs of one feed, run again") << thirtyRuns << a << QStringList { a };
        QTest::newRow("thirty runs of one feed, then another")
            << thirtyRuns << b << QStringList { a, b };
        // The gaps go, and of each repeated feed the last entry stays: b gives way to the
        // upper-case B at 3, and the first a to the one at 6. With the new feed that leaves three
        // entries numbered 1 to 3.
        QTest::newRow("repeats and gaps")
            << QStringList { b, QString(), QStringLiteral("HTTP://B.example/rss"), a, QString(), a }
            << QStringLiteral("http://c.example/rss")
            << QStringList { QStringLiteral("HTTP://B.example/rss"), a,
                   QStringLiteral("http://c.example/rss") };
    }
    void addRecentFeed_fileWithEmptiedEntries_tidiedOtherLinesKept()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, added);
        QFETCH(QStringList, oldestFirst);
        // Lays out both the starting section and the expected one, including a comment between the
        // count and the entries, so the comment must stay in that place while the entries after it
        // are renumbered.
        const auto feeds = [](const QStringList &values) {
            QByteArray section = "[Feeds]\r\nmru=" + QByteArray::number(values.size())
                + "\r\n; feeds used before, kept by hand\r\n";
            for (qsizetype i = 0; i < values.size(); ++i)
                section += QByteArray::number(i + 1) + '=' + values[i].toLatin1() + "\r\n";
            return section;
        };
        const QByteArray head = "; Quillmere settings\r\n[Settings]\r\nEmail=a@b.c\r\n";
        // The empty "1=" here looks like an emptied feed entry but belongs to another section, so
        // tidying must leave it alone.
        const QByteArray tail = "[Other]\r\n1=\r\nkept=yes\r\n; last line\r\n";
        writeSettings(head + feeds(entries) + tail);

        Settings settings(m_path);
        QVERIFY(settings.addRecentFeed(added));
        QCOMPARE(settingsBytes(), head + feeds(oldestFirst) + tail);
        QCOMPARE(settings.recentFeeds().value(0), added);
    }

    void addRecentFeed_longAddressRepeated_offeredBackWholeAndOnce()
    {
        // The address is 300 characters long: 20 up to the slash and 280 after it. If reading cut
        // it short, the second use would not match the first, and the feed would be listed twice.
        const QString address = "http://long.example/" + QString(280, QLatin1Char('a'));
        Settings settings(m_path);
        settings.addRecentFeed(address);
        settings.addRecentFeed("http://b.example/rss");
        settings.addRecentFeed(address);
        QCOMPARE(settings.recentFeeds(), (QStringList { address, "http://b.example/rss" }));
    }

    // Each of these counts must be refused as a whole. "2x" is not read as 2, and 99999999999 does
    // not fit in a 32-bit integer.
    void addRecentFeed_badMru_countsAsZero_data()
    {
        QTest::addColumn<QByteArray>("mru");
        QTest::newRow("not a number") << QByteArray("abc");
        QTest::newRow("negative") << QByteArray("-5");
        QTest::newRow("overflow") << QByteArray("99999999999");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("trailing junk") << QByteArray("2x");
    }
    void addRecentFeed_badMru_countsAsZero()
    {
        QFETCH(QByteArray, mru);
        Settings settings(m_path);
        writeSettings("[Feeds]\r\nmru=" + mru + "\r\n1=http://old.example/\r\n");
        // With a count of zero, the old entry 1 lies beyond the count and is not offered. The next
        // add starts again at number 1, so the old address does not come back.
        QCOMPARE(settings.recentFeeds(), QStringList());
        settings.addRecentFeed("http://new.example/");
        QCOMPARE(readIniValue("Feeds", "mru", m_path), QStringLiteral("1"));
        QCOMPARE(settings.recentFeeds(), QStringList { "http://new.example/" });
    }

    void recentFeeds_hugeMruAndOddKeys_onlyNumberedWithinCount()
    {
        Settings settings(m_path);
        // The count is far above the entries present, so stepping through each number up to it
        // would take two billion rounds. "01" is not the number 1, the first of the two "2"
        // entries is used, and the empty "5" is skipped.
        writeSettings("[Feeds]\r\nmru=2000000000\r\n01=zero-one\r\n2=two\r\n1=one\r\n"
                      "5=\r\n2=later two\r\n");
        QCOMPARE(settings.recentFeeds(), (QStringList { "two", "one" }));
        settings.addRecentFeed("ONE");
        // "ONE" repeats entry 1, so the order becomes two, ONE. The values are written into the
        // existing lines, and that is why 2 still stands before 1. The empty 5 is removed, while
        // "01" and the second 2 are left as they were.
        QCOMPARE(settingsBytes(),
            QByteArray("[Feeds]\r\nmru=2\r\n01=zero-one\r\n2=ONE\r\n1=two\r\n2=later two\r\n"));
        QCOMPARE(settings.recentFeeds(), (QStringList { "ONE", "two" }));
    }

    // An entry numbered above the count is not offered, even when it has a value.
    void recentFeeds_countBelowEntries_ignoresLaterNumbers()
    {
        Settings settings(m_path);
        writeSettings("[Feeds]\r\nmru=1\r\n1=a\r\n2=b\r\n");
        QCOMPARE(settings.recentFeeds(), QStringList { "a" });
    }

    void timeoutSeconds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing") << QByteArray() << 60;
        QTest::newRow("set") << QByteArray("[Settings]\r\nTimeout=15\r\n") << 15;
        QTest::newRow("zero") << QByteArray("[Settings]\r\nTimeout=0\r\n") << 60;
        QTest::newRow("negative") << QByteArray("[Settings]\r\nTimeout=-3\r\n") << 60;
        QTest::newRow("text") << QByteArray("[Settings]\r\nTimeout=soon\r\n") << 60;
        QTest::newRow("too large") << QByteArray("[Settings]\r\nTimeout=99999999\r\n") << 60;
        // 2147483 seconds are 2147483000 milliseconds, which fits under the 32-bit limit of
        // 2147483647. One second more gives 2147484000, which does not, so the default of 60 is
        // used instead.
        QTest::newRow("largest whose milliseconds fit")
            << QByteArray("[Settings]\r\nTimeout=2147483\r\n") << 2147483;
        QTest::newRow("one past") << QByteArray("[Settings]\r\nTimeout=2147484\r\n") << 60;
    }
    void timeoutSeconds()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        Settings settings(m_path);
        // For the "missing" row this creates an empty file, so what is missing is the entry and
        // not the file.
        writeSettings(content);
        QCOMPARE(settings.timeoutSeconds(), expected);
        // The connect time-out is fixed; the silence allowed follows the setting.
        const HttpTimeouts timeouts = settings.httpTimeouts();
        QCOMPARE(timeouts.connectMs, HttpTimeouts::DefaultConnectMs);
        QCOMPARE(timeouts.idleMs, expected * 1000);
    }

    void httpTimeouts_settingInSeconds_silentPeerTimesOut()
    {
        Settings settings(m_path);
        writeSettings("[Settings]\r\nTimeout=1\r\n");
        LoopbackServer server;
        server.setReply({}, LoopbackServer::Mode::Silent);
        HttpClient client;
        client.setTimeouts(settings.httpTimeouts());
        // The spy is attached before the request starts, so that an early failure is recorded too.
        QSignalSpy failures(&client, &HttpClient::failed);
        client.start(server.url(QStringLiteral("/")));
        // The default would wait a minute; the setting's second ends it long before.
        QVERIFY(failures.wait(20000));
        QCOMPARE(failures.at(0).at(0).toInt(), HttpClient::IdleTimeoutError);
    }

    void deadline_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expectedSeconds");
        QTest::newRow("missing") << QByteArray() << 120;
        QTest::newRow("set") << QByteArray("[Settings]\r\nDeadline=30\r\n") << 30;
        // Blanks on either side of the value are ignored, so this reads as 45.
        QTest::newRow("blanks around") << QByteArray("[Settings]\r\nDeadline =  45 \r\n") << 45;
        QTest::newRow("empty") << QByteArray("[Settings]\r\nDeadline=\r\n") << 120;
        QTest::newRow("zero") << QByteArray("[Settings]\r\nDeadline=0\r\n") << 120;
        QTest::newRow("negative") << QByteArray("[Settings]\r\nDeadline=-3\r\n") << 120;
        QTest::newRow("text") << QByteArray("[Settings]\r\nDeadline=later\r\n") << 120;
        // A fraction is refused and the default used; it is not rounded or cut to 1.
        QTest::newRow("fraction") << QByteArray("[Settings]\r\nDeadline=1.5\r\n") << 120;
        QTest::newRow("largest whose milliseconds fit")
            << QByteArray("[Settings]\r\nDeadline=2147483\r\n") << 2147483;
        QTest::newRow("one past") << QByteArray("[Settings]\r\nDeadline=2147484\r\n") << 120;
        // Deadline counts only in the Settings section, so the same key under Feeds changes
        // nothing.
        QTest::newRow("other section only") << QByteArray("[Feeds]\r\nDeadline=30\r\n") << 120;
    }
    void deadline()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expectedSeconds);
        Settings settings(m_path);
        // Rows that already have a Settings section now hold two of them, and the Timeout in the
        // second one is not expected to be found.
        writeSettings(content + "[Settings]\r\nTimeout=7\r\n");
        QCOMPARE(settings.deadlineSeconds(), expectedSeconds);
        const HttpTimeouts timeouts = settings.httpTimeouts();
        QCOMPARE(timeouts.deadlineMs, expectedSeconds * 1000);
        // The deadline and the silence allowed are set apart.
        QCOMPARE(timeouts.connectMs, HttpTimeouts::DefaultConnectMs);
        // Only the first section of a name is read. A row with its own Settings section therefore
        // gets the default 60 seconds, while the other rows get the 7 from the section added
        // above.
        QCOMPARE(timeouts.idleMs, content.contains("[Settings]") ? 60000 : 7000);
        // The default is defined in both classes, once in seconds and once in milliseconds.
        // Changing one without the other fails here.
        QCOMPARE(Settings::DefaultDeadlineSeconds * 1000, HttpTimeouts::DefaultDeadlineMs);
    }

    // A disk that fills up during the run's writes: every call fails, says
    // why, and leaves the user's file as it was, comments and all.
    void writes_failMidway_fileKeptWholeAndReasonTold()
    {
        QByteArray before = "; Quillmere settings, edited by hand\r\n"
                            "[Settings]\r\n"
                            "Timeout=30\r\n"
                            "# the address directories mail back to\r\n"
                            "Email=ann@example.com\r\n"
                            "Name=Ann Author\r\n";
        // The 90 notes come to 3680 bytes, enough on their own to pass the size check below.
        for (int i = 0; i < 90; ++i)
            before += "; a long note kept in the file, line " + QByteArray::number(i) + "\r\n";
        before += "[Feeds]\r\nmru=2\r\n1=http://a.example/rss\r\n2=http://b.example/rss\r\n"
                  "[Other]\r\nkept=yes\r\n";
        writeSettings(before);
        QVERIFY(before.size() > 3000);

        Settings settings(m_path);
        // The hook applies to settings writes in general, not to this object, and the text it
        // returns becomes the reason for the failure.
        setWriteFailureHookForTesting(
            [](const QString &) { return QStringLiteral("No space left on device"); });
        const bool email = settings.setValue("Email", "new@example.com");
        // writeError() is read right after the call it belongs to, because it describes the latest
        // write.
        const QString emailError = settings.writeError();
        const bool name = settings.setValue("Name", "New Name", "Settings");
        const bool feed = settings.addRecentFeed("http://c.example/rss");
        const QString feedError = settings.writeError();
        // The hook is removed before any check. A failed QVERIFY leaves the test at once, and a
        // hook still in place would then break the writes of later tests.
        setWriteFailureHookForTesting({});

        QVERIFY(!email);
        QVERIFY(!name);
        QVERIFY(!feed);
        QCOMPARE(emailError, QStringLiteral("No space left on device"));
        QCOMPARE(feedError, QStringLiteral("No space left on device"));
        QCOMPARE(settingsBytes(), before);
        // The failed feed must not show up here: the list has to match the file, not what the
        // caller tried to store.
        QCOMPARE(settings.recentFeeds(),
            QStringList({ "http://b.example/rss", "http://a.example/rss" }));
        QCOMPARE(settings.timeoutSeconds(), 30);

        // The next write that can go through succeeds and clears the reason.
        QVERIFY(settings.setValue("Email", "new@example.com"));
        QVERIFY(settings.writeError().isEmpty());
        QVERIFY(settings.addRecentFeed("http://c.example/rss"));
        QVERIFY(settings.writeError().isEmpty());
        const QByteArray after = settingsBytes();
        // Email is replaced in its own line. The name is still the old one, so a write that failed
        // earlier is not made up for later.
        QVERIFY(after.startsWith("; Quillmere settings, edited by hand\r\n[Settings]\r\n"
                                 "Timeout=30\r\n# the address directories mail back to\r\n"
                                 "Email=new@example.com\r\nName=Ann Author\r\n"));
        QVERIFY(after.contains("; a long note kept in the file, line 89\r\n[Feeds]\r\nmru=3\r\n"));
        // The third feed goes at the end of its own section, before Other, and not at the end of
        // the file.
        QVERIFY(after.endsWith("3=http://c.example/rss\r\n[Other]\r\nkept=yes\r\n"));
    }

    void updateServer_unsetOrSet()
    {
        Settings settings(m_path);
        QCOMPARE(settings.updateServer(), QStringLiteral("https://update.quillmere.org"));
        // A value that has been set comes back exactly as stored, with no scheme added in front.
        settings.setValue("UpdateServer", "127.0.0.1:8080");
        QCOMPARE(settings.updateServer(), QStringLiteral("127.0.0.1:8080"));
    }
};

// Starts the tests with a QCoreApplication, which provides the event loop the network test needs
// without requiring a display.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
