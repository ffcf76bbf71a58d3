// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/ContentLength.h"

#include <QtTest>

#include <limits>

// Pins down how the text of a Content-Length is read as an int and as a qint64. Each _data slot
// fills a table, and the slot it is named after runs once per row. Digits give their number, blank
// or malformed text gives -1, and a number too big for the type gives that type's largest value.
class tst_ContentLength : public QObject
{
    Q_OBJECT
private slots:
    void parseContentLength_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("length");
        QTest::newRow("plain") << "1234" << 1234;
        QTest::newRow("blanks around") << " 42 " << 42;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("missing") << "" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("letters") << "12ab" << -1;
        QTest::newRow("beyond int") << "99999999999999999999999" << std::numeric_limits<int>::max();
    }
    void parseContentLength()
    {
        QFETCH(QString, value);
        // The leading :: reaches the free function, which this slot's own name would otherwise
        // hide.
        QTEST(::parseContentLength(value), "length");
    }

    void parseContentLengthBytes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("bytes");
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        QTest::newRow("plain") << "1234" << qint64(1234);
        QTest::newRow("missing") << "" << qint64(-1);
        QTest::newRow("letters") << "12ab" << qint64(-1);
        QTest::newRow("beyond int") << "99999999999" << qint64(99999999999);
        QTest::newRow("largest") << "9223372036854775807" << kMax;
        QTest::newRow("one past the largest") << "9223372036854775808" << kMax;
        QTest::newRow("far beyond") << QString(400, QLatin1Char('9')) << kMax;
        // The letter must still count after the digits have overflowed: a parser that stopped at
        // the overflow would return kMax here, not -1.
        QTest::newRow("far beyond, then a letter")
            << QString(400, QLatin1Char('9')) + "x" << qint64(-1);
    }
    void parseContentLengthBytes()
    {
        QFETCH(QString, value);
        QTEST(::parseContentLengthBytes(value), "bytes");
    }
};

QTEST_GUILESS_MAIN(tst_ContentLength)
#include "tst_contentlength.moc"
