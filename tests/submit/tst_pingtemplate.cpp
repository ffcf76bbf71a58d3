/*
 * Checks two text builders by exact comparison: PingTemplate, whose request is encoded with Codec
 * before it is compared, and GenLogText, which turns the rows of a submission log into the text of
 * a log file. Each has a data slot that Qt Test runs first and whose rows then go to the test of
 * the same name. Line ends are part of what is compared in both.
 */
#include "net/Codec.h"
#include "submit/SubmitLog.h"
#include "submit/modPingTemplate.h"

#include <QtTest>

class tst_PingTemplate : public QObject
{
    Q_OBJECT
private slots:
    void pingTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("nameLine");
        QTest::addColumn<QString>("urlLine");
        QTest::newRow("plain") << "My Blog"
                               << "http://a.example/rss.xml"
                               << "            <value>My Blog</value>"
                               << "         <value>http://a.example/rss.xml</value>";
        // An empty name still gets its value element, so the address remains the second parameter.
        QTest::newRow("empty name") << ""
                                    << "http://a.example/"
                                    << "            <value></value>"
                                    << "         <value>http://a.example/</value>";
        QTest::newRow("markup escaped")
            << "Tom & Jerry <b>\"quoted\"</b>"
            << "http://a.example/?a=1&b=2"
            << "            <value>Tom &amp; Jerry &lt;b&gt;\"quoted\"&lt;/b&gt;</value>"
            << "         <value>http://a.example/?a=1&amp;b=2</value>";
        // Escaping is applied without looking for existing entities, so an ampersand that already
        // begins one is escaped again.
        QTest::newRow("entity escaped again") << "&amp;"
                                              << ""
                                              << "            <value>&amp;amp;</value>"
                                              << "         <value></value>";
    }
    void pingTemplate()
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
        // Encoded before comparing, so the check is on bytes and not on the characters of the
        // QString.
        QCOMPARE(Codec::encode(PingTemplate(name, url)), expected);
    }

    void genLogText_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");
        // With no rows the heading and the blank line after it are still written.
        QTest::newRow("empty log") << QStringList() << "Quillmere log file\r\n\r\n";
        // Each row gets its own CRLF, the last one too. The empty row becomes a blank line, seen
        // here as two CRLFs in a row after "Unable to submit".
        QTest::newRow("run")
            << QStringList { "Submitting feed to A ..", "Submitting feed to B ..",
                   "Submitting feed to B: Unable to submit", "", "Process completed successfully" }
            << "Quillmere log file\r\n\r\nSubmitting feed to A ..\r\n"
               "Submitting feed to B ..\r\nSubmitting feed to B: Unable to submit\r\n\r\n"
               "Process completed successfully\r\n";
    }
    void genLogText()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        QCOMPARE(GenLogText(rows), expected);
    }
};

QTEST_GUILESS_MAIN(tst_PingTemplate)
#include "tst_pingtemplate.moc"
