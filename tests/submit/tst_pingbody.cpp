#include "submit/PingBody.h"
#include "text/SingleByteCodec.h"

#include <QtTest>

class tst_PingBody : public QObject
{
    Q_OBJECT
private slots:
    void pingBody_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("nameLine");
        QTest::addColumn<QString>("urlLine");
        QTest::newRow("plain") << "My Blog"
                               << "http://a.example/rss.xml"
                               << "            <value>My Blog</value>"
                               << "         <value>http://a.example/rss.xml</value>";
        QTest::newRow("empty name") << ""
                                    << "http://a.example/"
                                    << "            <value></value>"
                                    << "         <value>http://a.example/</value>";
        QTest::newRow("markup escaped")
            << "Tom & Jerry <b>\"quoted\"</b>"
            << "http://a.example/?a=1&b=2"
            << "            <value>Tom &amp; Jerry &lt;b&gt;\"quoted\"&lt;/b&gt;</value>"
            << "         <value>http://a.example/?a=1&amp;b=2</value>";
        QTest::newRow("entity escaped again") << "&amp;"
                                              << ""
                                              << "            <value>&amp;amp;</value>"
                                              << "         <value></value>";
    }
    void pingBody()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, nameLine);
        QFETCH(QString, urlLine);
        const QByteArray expected = "<?xml version=\"1.0\"?>\r\n"
                                    "<methodCall>\r\n"
                                    "   <methodName>weblogUpdates.ping</methodName>\r\n"
                                    "      <params>\r\n"
                                    "         <param>\r\n"
            + nameLine.toLatin1()
            + "\r\n"
              "         </param>\r\n"
              "      <param>\r\n"
            + urlLine.toLatin1()
            + "\r\n"
              "      </param>\r\n"
              "   </params>\r\n"
              "</methodCall>\r\n";
        QCOMPARE(SingleByteCodec::encode(::pingBody(name, url)), expected);
    }
};

QTEST_GUILESS_MAIN(tst_PingBody)
#include "tst_pingbody.moc"
