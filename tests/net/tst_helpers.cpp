/*
 * Exercises small free functions for addresses, URL encoding, padding, trimming, size texts and
 * content lengths, each through a table of inputs and exact results. The rows mark where a result
 * changes, such as the last length accepted or the last size shown in a unit. The final test
 * concerns timing instead: it checks that a pause lets waiting events run. The functions take
 * plain values, so the tests do not depend on each other.
 */
#include "net/lib_sleep.h"
#include "net/modContentLength.h"
#include "net/modConvSize.h"
#include "net/modFormatKB.h"
#include "net/modPackageHtmlSpecial.h"
#include "net/modRmGbCh.h"
#include "net/modRmWhSp.h"

#include <QTimer>
#include <QtTest>

class tst_Helpers : public QObject
{
    Q_OBJECT
private slots:
    void extractHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("keepPort");
        QTest::addColumn<QString>("host");
        QTest::newRow("port cut") << "http://host:8080/path" << false << "host";
        QTest::newRow("port kept") << "http://host:8080/path" << true << "host:8080";
        QTest::newRow("user info") << "http://user@host/x" << false << "host";
        // The port is cut at the first colon, which here is the one before the password.
        // "user:pw@host:81" shrinks to "user", and no "@" is left to cut at.
        QTest::newRow("user and password, port cut first")
            << "http://user:pw@host:81/" << false << "user";
        // With the port kept nothing is cut at a colon, so the "@" is still there and the part
        // after it remains.
        QTest::newRow("user and password, port kept")
            << "http://user:pw@host:81/" << true << "host:81";
        QTest::newRow("plain") << "example.com" << false << "example.com";
        // Without "://" the address comes back unchanged, path and colon included.
        QTest::newRow("no scheme keeps path") << "example.com/a:b" << true << "example.com/a:b";
        // The host ends where the second "://" begins, so no colon trails it even though the port
        // is kept.
        QTest::newRow("second scheme") << "a://b://c" << true << "b";
        QTest::newRow("empty") << "" << true << "";
    }
    void extractHost()
    {
        QFETCH(QString, address);
        QFETCH(bool, keepPort);
        QTEST(ExtractHost(address, keepPort), "host");
    }

    void urlEncode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("alnum") << "AZaz09"
                               << "AZaz09";
        QTest::newRow("apostrophe and space") << "it's me"
                                              << "it%60s%20me";
        // Only ASCII letters and digits pass through; signs such as "-", "." and "_" are encoded
        // as well, and a space is "%20", not "+".
        QTest::newRow("punctuation") << "-._+"
                                     << "%2D%2E%5F%2B";
        QTest::newRow("control") << QString(QChar(1)) << "%01";
        QTest::newRow("e acute") << QStringLiteral("\u00e9") << "%E9";
        // The hex digits are those of the single code page byte, 0x80 for the euro sign, not of
        // its three UTF-8 bytes.
        QTest::newRow("euro from code page") << QStringLiteral("\u20ac") << "%80";
        QTest::newRow("outside code page") << QStringLiteral("\u4e2d") << "%3F";
        // This character takes two UTF-16 units in a QString but must give a single "%3F".
        QTest::newRow("outside BMP is one character") << QStringLiteral("\U0001F600") << "%3F";
    }
    void urlEncode()
    {
        QFETCH(QString, value);
        QTEST(UrlEncode(value), "encoded");
    }
    void urlEncode_tooLong_empty()
    {
        // 32767 characters is the longest input accepted; one more gives an empty result, not a
        // shortened one.
        QCOMPARE(UrlEncode(QString(32767, QLatin1Char('a'))).size(), 32767);
        QCOMPARE(UrlEncode(QString(32768, QLatin1Char('a'))), QString());
    }

    void padLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("result");
        QTest::newRow("filled") << "A" << 2 << "0"
                                << "0A";
        QTest::newRow("longer stays") << "ABC" << 2 << "0"
                                      << "ABC";
        // An empty fill text means a space, so width 3 puts two of them before the 7.
        QTest::newRow("empty fill is space") << "7" << 3 << ""
                                             << "  7";
        QTest::newRow("negative width") << "7" << -3 << "0"
                                        << "7";
    }
    void padLeft()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, fill);
        QTEST(PadLeft(text, width, fill), "result");
    }

    void trimSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // Spaces and line breaks are stripped but tabs are not, so the tab at the end also
        // protects the space before it.
        QTest::newRow("tab stops end") << "\r\n a \t\r\n"
                                       << "a \t";
        QTest::newRow("only blanks") << " \r\n "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("inner kept") << " a  b "
                                    << "a  b";
    }
    void trimSpace()
    {
        QFETCH(QString, text);
        QTEST(TrimSpace(text), "result");
    }

    // Sizes from 1 KB up show at most three digits, and the extra ones are cut off: 1332 / 1024 =
    // 1.3008 gives 1.30, but 1331 / 1024 = 1.2998 gives 1.29.
    void formatSize_data()
    {
        QTest::addColumn<qint32>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0 bytes";
        QTest::newRow("bytes") << 532 << "532 bytes";
        QTest::newRow("last bytes") << 1023 << "1023 bytes";
        QTest::newRow("1 KB") << 1024 << "1.00 KB";
        QTest::newRow("1.30 KB") << 1332 << "1.30 KB";
        QTest::newRow("truncated, not rounded") << 1331 << "1.29 KB";
        QTest::newRow("12.5 KB") << 12800 << "12.5 KB";
        QTest::newRow("123 KB") << 126000 << "123 KB";
        QTest::newRow("999 KB") << 1023999 << "999 KB";
        // 1024000 bytes are exactly 1000 KB, which would need four digits, so the next unit is
        // used: 1024000 / 1048576 = 0.976, cut to 0.97.
        QTest::newRow("1000 KB goes to MB") << 1024000 << "0.97 MB";
        QTest::newRow("1.20 MB") << 1258292 << "1.20 MB";
        QTest::newRow("100 MB") << 104857600 << "100 MB";
        QTest::newRow("max") << 2147483647 << "1.99 GB";
        // The 32 bits of -1 are read as 4294967295, just under 4 GB, hence 3.99.
        QTest::newRow("negative as unsigned") << -1 << "3.99 GB";
    }
    void formatSize()
    {
        QFETCH(qint32, count);
        QTEST(FormatSize(count), "text");
    }

    void stripGarbage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("both ends") << "= 'abc' ="
                                   << "abc";
        // At most one quote is removed at each end, so the second one stays.
        QTest::newRow("one quote per end") << "''abc"
                                           << "'abc";
        // Once a quote has been removed, stripping stops at that end and the blanks behind it are
        // kept.
        QTest::newRow("quote locks start") << "'  x"
                                           << "  x";
        QTest::newRow("double quotes") << "\"Title\""
                                       << "Title";
        QTest::newRow("nul and bang") << QStringLiteral("!x!") + QChar(0) << "x";
        QTest::newRow("line breaks and tabs") << "\r\n\tTitle\t\r\n"
                                              << "Title";
        QTest::newRow("all garbage") << "= !\r\n"
                                     << "";
        QTest::newRow("inner kept") << "a = b"
                                    << "a = b";
    }
    void stripGarbage()
    {
        QFETCH(QString, text);
        QTEST(StripGarbage(text), "result");
    }

    void contentLength_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("length");
        QTest::newRow("plain") << "1234" << 1234;
        QTest::newRow("blanks around") << " 42 " << 42;
        QTest::newRow("zero") << "0" << 0;
        // -1 stands for no usable length, which keeps a missing value apart from a real 0.
        // Negative numbers and mixed text give it too.
        QTest::newRow("missing") << "" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("letters") << "12ab" << -1;
        // A number too large for int is held at the largest int instead of being reported as -1.
        QTest::newRow("beyond int") << "99999999999999999999999" << std::numeric_limits<int>::max();
    }
    void contentLength()
    {
        QFETCH(QString, value);
        QTEST(ContentLength(value), "length");
    }

    void pause_pendingEvent_runsFirst()
    {
        // A zero timer fires only when events are processed, so the flag proves that Pause does
        // this even for 0 and negative times.
        for (int ms : { 1, 10, 0, -5 }) {
            bool ran = false;
            QTimer::singleShot(0, this, [&ran] { ran = true; });
            Pause(ms);
            // These cases are a plain loop and not data rows, so the message has to name the
            // duration that failed.
            QVERIFY2(ran, qPrintable(QString::number(ms)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_Helpers)
#include "tst_helpers.moc"
