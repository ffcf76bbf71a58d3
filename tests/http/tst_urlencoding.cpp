#include "http/UrlEncoding.h"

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
                                              << "it%60s%20me";
        QTest::newRow("punctuation") << "-._+"
                                     << "%2D%2E%5F%2B";
        QTest::newRow("control") << QString(QChar(1)) << "%01";
        QTest::newRow("e acute") << QStringLiteral("\u00e9") << "%E9";
        QTest::newRow("euro from code page") << QStringLiteral("\u20ac") << "%80";
        QTest::newRow("outside code page") << QStringLiteral("\u4e2d") << "%3F";
        QTest::newRow("outside BMP is one character") << QStringLiteral("\U0001F600") << "%3F";
    }
    void urlEncode()
    {
        QFETCH(QString, value);
        QTEST(::urlEncode(value), "encoded");
    }
    void urlEncode_tooLong_empty()
    {
        QCOMPARE(::urlEncode(QString(32767, QLatin1Char('a'))).size(), 32767);
        QCOMPARE(::urlEncode(QString(32768, QLatin1Char('a'))), QString());
    }
};

QTEST_GUILESS_MAIN(tst_UrlEncoding)
#include "tst_urlencoding.moc"
