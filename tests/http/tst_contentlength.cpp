#include "http/ContentLength.h"

#include <QtTest>

#include <limits>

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
        QTEST(::parseContentLength(value), "length");
    }
};

QTEST_GUILESS_MAIN(tst_ContentLength)
#include "tst_contentlength.moc"
