/*
 * Checks the settings functions against a real settings.dat, both through their answers and
 * through the exact bytes they leave. Each test first creates a TempProgramFolder, which decides
 * where SettingsPath() points, so it must exist before any value is read or written. Some tests
 * build the file through SetValue and AddRecent, while others write it raw to bring in contents
 * those calls would not produce. The recent lists get the closest look: the mru key holds the
 * highest number in use, and the entries are read from there downwards.
 */
#include "settings/lib_ini.h"
#include "settings/modGetValue.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QtTest>

class tst_GetValue : public QObject
{
    Q_OBJECT

    static void writeSettings(const QByteArray &bytes)
    {
        // Replaces the whole file at the path of the current temporary folder, so that folder must
        // already exist.
        QFile f(SettingsPath());
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write settings");
        f.write(bytes);
    }
    static QByteArray settingsBytes()
    {
        QFile f(SettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void settingsPath_isInProgramFolder()
    {
        TempProgramFolder folder;
        QCOMPARE(SettingsPath(), folder.path() + QStringLiteral("/settings.dat"));
    }

    void setValueGetValue_emptySection_meansSettings()
    {
        TempProgramFolder folder;
        QCOMPARE(GetValue("Email"), QString());
        SetValue("Email", "a@b.c");
        // The third argument names another section. The same key there must not show up under
        // Settings, as the lookup of Name without a section confirms.
        SetValue("Name", "Ann", "Other");
        QCOMPARE(GetValue("Email"), QStringLiteral("a@b.c"));
        QCOMPARE(GetValue("email", "SETTINGS"), QStringLiteral("a@b.c"));
        QCOMPARE(GetValue("Name"), QString());
        QCOMPARE(GetValue("Name", "Other"), QStringLiteral("Ann"));
    }

    void addRecent_firstRun_writesMruAndEntryOne()
    {
        TempProgramFolder folder;
        SetValue("Email", "a@b.c");
        AddRecent("Feeds", "http://a.example/rss");
        // The exact bytes fix the layout: the new section goes after the existing one, and mru
        // stands before the first entry.
        QCOMPARE(settingsBytes(),
            QByteArray("[Settings]\r\nEmail=a@b.c\r\n[Feeds]\r\nmru=1\r\n"
                       "1=http://a.example/rss\r\n"));
        QCOMPARE(RecentEntries("Feeds"), QStringList { "http://a.example/rss" });
    }

    void addRecent_repeatedAddressIgnoringCase_emptiesOlderEntry()
    {
        TempProgramFolder folder;
        AddRecent("Feeds", "http://a.example/rss");
        AddRecent("Feeds", "http://b.example/rss");
        // After two entries mru is 2. This address equals entry 1 apart from case, so it becomes
        // entry 3, mru becomes 3 and entry 1 is emptied. Numbers are not moved up, and the reader
        // passes over the empty one.
        AddRecent("Feeds", "HTTP://A.example/RSS");
        QCOMPARE(ReadIni("Feeds", "mru", SettingsPath()), QStringLiteral("3"));
        QCOMPARE(ReadIni("Feeds", "1", SettingsPath()), QString());
        QCOMPARE(ReadIni("Feeds", "3", SettingsPath()), QStringLiteral("HTTP://A.example/RSS"));
        QCOMPARE(RecentEntries("Feeds"),
            (QStringList { "HTTP://A.example/RSS", "http://b.example/rss" }));
    }

    void addRecent_badMru_countsAsZero_data()
    {
        QTest::addColumn<QByteArray>("mru");
        QTest::newRow("not a number") << QByteArray("abc");
        QTest::newRow("negative") << QByteArray("-5");
        // Too large for a 32-bit int.
        QTest::newRow("overflow") << QByteArray("99999999999");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("trailing junk") << QByteArray("2x");
    }
    void addRecent_badMru_countsAsZero()
    {
        QFETCH(QByteArray, mru);
        TempProgramFolder folder;
        // Entry 1 is present, but a count of zero hides it. The next address therefore takes
        // number 1 and replaces it.
        writeSettings("[Feeds]\r\nmru=" + mru + "\r\n1=http://old.example/\r\n");
        QCOMPARE(RecentEntries("Feeds"), QStringList());
        AddRecent("Feeds", "http://new.example/");
        QCOMPARE(ReadIni("Feeds", "mru", SettingsPath()), QStringLiteral("1"));
        QCOMPARE(RecentEntries("Feeds"), QStringList { "http://new.example/" });
    }

    void recentEntries_hugeMruAndOddKeys_onlyNumberedWithinCount()
    {
        TempProgramFolder folder;
        // With a count this high, stepping through all numbers would take far too long. The odd
        // keys check that "01" does not stand for 1, that an empty entry is skipped and that the
        // first of two equal keys wins.
        writeSettings("[Feeds]\r\nmru=2000000000\r\n01=zero-one\r\n2=two\r\n1=one\r\n"
                      "5=\r\n2=later two\r\n");
        QCOMPARE(RecentEntries("Feeds"), (QStringList { "two", "one" }));
        AddRecent("Feeds", "ONE");
        // 2000000001 still fits in a 32-bit int, whose limit is 2147483647.
        QCOMPARE(ReadIni("Feeds", "mru", SettingsPath()), QStringLiteral("2000000001"));
        QCOMPARE(ReadIni("Feeds", "2000000001", SettingsPath()), QStringLiteral("ONE"));
        QCOMPARE(ReadIni("Feeds", "1", SettingsPath()), QString());
        QCOMPARE(RecentEntries("Feeds"), (QStringList { "ONE", "two" }));
    }

    void recentEntries_countBelowEntries_ignoresLaterNumbers()
    {
        TempProgramFolder folder;
        writeSettings("[Feeds]\r\nmru=1\r\n1=a\r\n2=b\r\n");
        // Entry 2 lies above the count of 1 and is left out, although the file holds it.
        QCOMPARE(RecentEntries("Feeds"), QStringList { "a" });
    }

    void timeoutSeconds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        // 60 is the answer for any unusable value. A number that is too large also falls back to
        // 60 and is not cut down to some upper limit.
        QTest::newRow("missing") << QByteArray() << 60;
        QTest::newRow("set") << QByteArray("[Settings]\r\nTimeout=15\r\n") << 15;
        QTest::newRow("zero") << QByteArray("[Settings]\r\nTimeout=0\r\n") << 60;
        QTest::newRow("negative") << QByteArray("[Settings]\r\nTimeout=-3\r\n") << 60;
        QTest::newRow("text") << QByteArray("[Settings]\r\nTimeout=soon\r\n") << 60;
        QTest::newRow("too large") << QByteArray("[Settings]\r\nTimeout=99999999\r\n") << 60;
    }
    void timeoutSeconds()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        TempProgramFolder folder;
        writeSettings(content);
        QCOMPARE(TimeoutSeconds(), expected);
    }

    void updateServer_unsetOrSet()
    {
        TempProgramFolder folder;
        QCOMPARE(UpdateServer(), QStringLiteral("update.quillmere.org"));
        // A set value comes back as it was written, port included.
        SetValue("UpdateServer", "127.0.0.1:8080");
        QCOMPARE(UpdateServer(), QStringLiteral("127.0.0.1:8080"));
    }
};

QTEST_GUILESS_MAIN(tst_GetValue)
#include "tst_getvalue.moc"
