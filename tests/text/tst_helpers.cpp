// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/ByteSize.h"
#include "text/TextTrim.h"

#include <QtTest>

class tst_Helpers : public QObject
{
    Q_OBJECT
private slots:
    void trimSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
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
        QTEST(::trimSpace(text), "result");
    }

    void formatByteSize_data()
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
        QTest::newRow("1000 KB goes to MB") << 1024000 << "0.97 MB";
        QTest::newRow("1.20 MB") << 1258292 << "1.20 MB";
        QTest::newRow("100 MB") << 104857600 << "100 MB";
        QTest::newRow("max") << 2147483647 << "1.99 GB";
        QTest::newRow("negative as unsigned") << -1 << "3.99 GB";
    }
    void formatByteSize()
    {
        QFETCH(qint32, count);
        QTEST(::formatByteSize(count), "text");
    }
};

QTEST_GUILESS_MAIN(tst_Helpers)
#include "tst_helpers.moc"
