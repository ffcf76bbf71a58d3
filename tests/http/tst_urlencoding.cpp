// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/UrlEncoding.h"
#include "text/SingleByteCodec.h"

#include <QUrl>
#include <QtTest>

class tst_UrlEncoding : public QObject
{
    Q_OBJECT
private slots:
    void urlEncode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("alnum") << "AZaz09"
                               << "AZaz09";
        QTest::newRow("apostrophe and space") << "it's me"
                                              << "it%27s%20me";
        QTest::newRow("name with apostrophe") << "O'Neil"
                                              << "O%27Neil";
        QTest::newRow("grave accent stays itself") << "`"
                                                   << "%60";
        QTest::newRow("punctuation") << "-._+"
                                     << "%2D%2E%5F%2B";
        QTest::newRow("question mark") << "?"
                                       << "%3F";
        QTest::newRow("control") << QString(QChar(1)) << "%01";
        QTest::newRow("e acute") << QStringLiteral("\u00e9") << "%E9";
        QTest::newRow("euro from code page") << QStringLiteral("\u20ac") << "%80";
        QTest::newRow("unassigned byte's own code point") << QStringLiteral("\u0081") << "%81";
        QTest::newRow("y diaeresis") << QStringLiteral("\u00ff") << "%FF";
        QTest::newRow("omega outside code page") << QStringLiteral("\u03a9") << "%26%23937%3B";
        QTest::newRow("han outside code page") << QStringLiteral("\u4e2d") << "%26%2320013%3B";
        QTest::newRow("outside BMP is one character")
            << QStringLiteral("\U0001F600") << "%26%23128512%3B";
        QTest::newRow("lone surrogate is a replacement character") << QString(QChar(0xD83D)) + "x"
                                                                   << "%26%2365533%3Bx";
        QTest::newRow("mixed") << QStringLiteral("Caf\u00e9 \u03a9'") << "Caf%E9%20%26%23937%3B%27";
    }
    void urlEncode()
    {
        QFETCH(QString, value);
        QTEST(::urlEncode(value), "encoded");
    }

    void urlEncode_longValue_roundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ascii");
        QTest::newRow("40,000 letters") << QString(40000, QLatin1Char('a')) << true;
        QTest::newRow("40,000 mixed ASCII")
            << QStringLiteral("O'Neil & co. 100%?").repeated(40000 / 18 + 1).left(40000) << true;
        QTest::newRow("40,000 single-byte")
            << QStringLiteral("Caf\u00e9\u20ac\u00ff\u0081'").repeated(5000) << false;
    }
    void urlEncode_longValue_roundTrips()
    {
        QFETCH(QString, value);
        QFETCH(bool, ascii);
        QCOMPARE(value.size(), 40000);
        const QString encoded = ::urlEncode(value);
        QVERIFY(!encoded.isEmpty());
        if (ascii)
            QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1()), value);
        QCOMPARE(
            SingleByteCodec::decode(QByteArray::fromPercentEncoding(encoded.toLatin1())), value);
    }

    void urlEncodeUtf8_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("e acute is two bytes") << QStringLiteral("Caf\u00e9") << "Caf%C3%A9";
        QTest::newRow("euro is three bytes") << QStringLiteral("\u20ac") << "%E2%82%AC";
        QTest::newRow("omega") << QStringLiteral("\u03a9") << "%CE%A9";
        QTest::newRow("han") << QStringLiteral("\u4e2d") << "%E4%B8%AD";
        QTest::newRow("outside BMP is four bytes")
            << QStringLiteral("\U0001F600") << "%F0%9F%98%80";
        QTest::newRow("C1 control is its code point, not a code page byte")
            << QStringLiteral("\u0081") << "%C2%81";
        QTest::newRow("lone high surrogate is a replacement character")
            << QString(QChar(0xD83D)) + "x"
            << "%EF%BF%BDx";
        QTest::newRow("lone low surrogate is a replacement character")
            << "x" + QString(QChar(0xDE00)) << "x%EF%BF%BD";
        QTest::newRow("reversed pair is two replacement characters")
            << QString(QChar(0xDE00)) + QString(QChar(0xD83D)) << "%EF%BF%BD%EF%BF%BD";
        QTest::newRow("mixed") << QStringLiteral("Caf\u00e9 \u03a9'") << "Caf%C3%A9%20%CE%A9%27";
    }
    void urlEncodeUtf8()
    {
        QFETCH(QString, value);
        QTEST(::urlEncodeUtf8(value), "encoded");
    }

    // Scripts that switch to UTF-8 must send ASCII values exactly as before.
    void urlEncodeUtf8_everyAsciiCharacter_sameAsSingleByte()
    {
        for (char16_t u = 0; u < 0x80; ++u) {
            const QString value(QChar { u });
            QCOMPARE(::urlEncodeUtf8(value), ::urlEncode(value));
        }
    }

    void urlEncodeUtf8_longValue_roundTrips()
    {
        const QString value
            = QStringLiteral("Caf\u00e9 \u20ac\u03a9\U0001F600 O'Neil & 100%?").repeated(2000);
        const QString encoded = ::urlEncodeUtf8(value);
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toLatin1())), value);
        QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1()), value);
    }

    void urlEncode_outsideTable_decodesToReference()
    {
        const QString value = QStringLiteral("\u03a9\U0001F600").repeated(20000);
        QCOMPARE(
            SingleByteCodec::decode(QByteArray::fromPercentEncoding(::urlEncode(value).toLatin1())),
            QStringLiteral("&#937;&#128512;").repeated(20000));
    }
};

QTEST_GUILESS_MAIN(tst_UrlEncoding)
#include "tst_urlencoding.moc"
