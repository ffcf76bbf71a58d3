#include "app/WizardFixture.h"
#include "net/cltConnect.h"
#include "net/modFormatKB.h"
#include "settings/modGetValue.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {
const QString kError = QStringLiteral("Error downloading feed");
const QString kErrorDetail = QStringLiteral("An error occured while downloading the feed");

const QByteArray kFeed = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>\n"
                         "<title>My News</title>\n"
                         "<link>http://example.com/</link>\n"
                         "<description>Cats &amp; Dogs</description>\n"
                         "<keywords>cats, dogs</keywords>\n"
                         "<item><title>First post</title><description>One</description></item>\n"
                         "<item><title>Second post</title></item>\n"
                         "</channel></rss>\n";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

QString label(frmWizard &w, const char *name)
{
    return control<QLabel>(w, name)->text();
}
} // namespace

class tst_FeedDownload : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    ExternalServer m_nginx;

    // A wizard on page 20 with address typed, then Next to the download page.
    std::unique_ptr<frmWizard> startDownload(const QString &address)
    {
        auto w = shownWizard();
        reach(*w, 20);
        w->Combo2->setEditText(address);
        next(*w);
        return w;
    }

    void verifyFeedFields(frmWizard &w, const QString &address)
    {
        QCOMPARE(w.Text2Text(0), QStringLiteral("Ann Author"));
        QCOMPARE(w.Text2Text(1), QStringLiteral("ann@example.com"));
        QCOMPARE(w.Text2Text(2), address);
        QCOMPARE(w.Text2Text(3), QStringLiteral("My News"));
        QCOMPARE(w.Text2Text(4), QStringLiteral("Cats &amp; Dogs"));
        QCOMPARE(w.Text2Text(5), QStringLiteral("cats, dogs"));
        QCOMPARE(tagOf(w.Combo2), QString());
        QVERIFY(w.Command1[0]->isEnabled());
        QVERIFY(w.Command1[1]->isEnabled());
    }

    void verifyErrorDisplay(frmWizard &w)
    {
        QTRY_COMPARE(label(w, "Label18(0)"), kError);
        QCOMPARE(label(w, "Label18(1)"), kErrorDetail);
        QCOMPARE(w.CurrentStep, qint16(21));
        QVERIFY(w.Command1[0]->isEnabled());
        QVERIFY(!w.Command1[1]->isEnabled());
        QCOMPARE(tagOf(w.Combo2), QStringLiteral("1"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        writeFile(m_root.filePath(QStringLiteral("feed.xml")), kFeed);
        writeFile(m_root.filePath(QStringLiteral("notxml.xml")), "Just some words, no tags.");
        writeFile(m_root.filePath(QStringLiteral("empty.xml")), "");
        writeFile(m_root.filePath(QStringLiteral("cdata.xml")),
            "<rss><channel><title><![CDATA[Tom & Jerry]]></title>"
            "<description>&lt;b&gt;Bold&lt;/b&gt; &#233;t&#xE9;</description>"
            "</channel></rss>");
        writeFile(m_root.filePath(QStringLiteral("itemsonly.xml")),
            "<rss><channel><Title>Case differs</Title><item><title>Item one</title></item>"
            "<item><title>Item two</title></item></channel></rss>");
        writeFile(m_root.filePath(QStringLiteral("unclosed.xml")),
            "<rss><channel><title>Never closed<description>Open too");
        QByteArray big = "<rss><channel><title>Big</title><description>Large</description>";
        const QByteArray item = "<item><title>x</title><description>" + QByteArray(1000, 'y')
            + "</description></item>\n";
        while (big.size() < 20 * 1024 * 1024)
            big += item;
        big += "</channel></rss>";
        writeFile(m_root.filePath(QStringLiteral("big.xml")), big);

        QVERIFY(m_nginx.startNginx(m_root.path(),
            QStringLiteral("    location = /old.xml { return 301 "
                           "http://127.0.0.1:$server_port/feed.xml; }\n"
                           "    location = /relative.xml { absolute_redirect off; "
                           "return 302 /feed.xml; }\n"
                           "    location = /loop.xml { return 302 "
                           "http://127.0.0.1:$server_port/loop.xml; }\n"
                           "    location = /toloop.xml { return 302 "
                           "http://127.0.0.1:$server_port/loop.xml; }\n")));
    }

    void download_feedWithLength_fillsFieldsAndFullBar()
    {
        SeamRecorder seams;
        SetValue(QStringLiteral("Name"), QStringLiteral("Ann Author"));
        SetValue(QStringLiteral("Email"), QStringLiteral("ann@example.com"));
        const QString address = m_nginx.baseUrl() + QStringLiteral("/feed.xml");
        auto w = startDownload(address);
        QCOMPARE(w->CurrentStep, qint16(21));
        QVERIFY(!w->Command1[0]->isEnabled());
        QVERIFY(!w->Command1[1]->isEnabled());
        QCOMPARE(label(*w, "Label18(0)"), QStringLiteral("Connecting to feed .."));

        QTRY_COMPARE(w->CurrentStep, qint16(22));
        QCOMPARE(visiblePage(*w), 22);
        verifyFeedFields(*w, address);
        QCOMPARE(label(*w, "Label18(0)"), QStringLiteral("Requesting feed .."));
        QCOMPARE(tagOf(w->ProgressBar1), QString::number(kFeed.size()));
        QCOMPARE(w->ProgressBar1->maximum(), int(kFeed.size()));
        QCOMPARE(w->ProgressBar1->value(), w->ProgressBar1->maximum());
        const QString size = FormatSize(int(kFeed.size()));
        QCOMPARE(label(*w, "Label18(1)"),
            QStringLiteral("Downloaded ") + size + QStringLiteral(" of ") + size);
        QVERIFY(seams.notices.isEmpty());
    }

    void download_redirect_followsAndKeepsTypedAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("301 absolute") << "/old.xml";
        QTest::newRow("302 relative location") << "/relative.xml";
    }

    void download_redirect_followsAndKeepsTypedAddress()
    {
        QFETCH(QString, path);
        SeamRecorder seams;
        SetValue(QStringLiteral("Name"), QStringLiteral("Ann Author"));
        SetValue(QStringLiteral("Email"), QStringLiteral("ann@example.com"));
        const QString address = m_nginx.baseUrl() + path;
        auto w = startDownload(address);
        // What each reply left on the page once the window had handled it.
        QStringList statuses;
        QList<int> bars;
        connect(w->ctlConnect2, &cltConnect::Complete, w.get(), [&] {
            statuses << label(*w, "Label18(0)") + QLatin1Char('|') + label(*w, "Label18(1)");
            bars << w->ProgressBar1->value();
        });
        QTRY_COMPARE(w->CurrentStep, qint16(22));
        const QString size = FormatSize(int(kFeed.size()));
        QCOMPARE(statuses,
            QStringList({ QStringLiteral("Reconnecting to feed ..|"),
                QStringLiteral("Requesting feed ..|Downloaded ") + size + QStringLiteral(" of ")
                    + size }));
        QCOMPARE(bars, QList<int>({ 0, int(kFeed.size()) }));
        verifyFeedFields(*w, address);
        QCOMPARE(w->ctlConnect2->html().URL(), QStringLiteral("/feed.xml"));
        QCOMPARE(w->ProgressBar1->value(), int(kFeed.size()));
    }

    void download_redirectLoop_endsInErrorDisplay()
    {
        SeamRecorder seams;
        auto w = startDownload(m_nginx.baseUrl() + QStringLiteral("/toloop.xml"));
        int connections = 0;
        connect(w->ctlConnect2, &cltConnect::Connected, w.get(), [&] { ++connections; });
        verifyErrorDisplay(*w);
        // The first request and twenty redirects followed.
        QCOMPARE(connections, 21);

        // Back and Next start over with a fresh allowance.
        clickButton(*w, "Command1(0)");
        QCOMPARE(w->CurrentStep, qint16(20));
        w->Combo2->setEditText(m_nginx.baseUrl() + QStringLiteral("/old.xml"));
        next(*w);
        QTRY_COMPARE(w->CurrentStep, qint16(22));
        QCOMPARE(w->Text2Text(3), QStringLiteral("My News"));
        QVERIFY(seams.notices.isEmpty());
    }

    void download_failure_showsErrorDisplay_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("404") << m_nginx.baseUrl() + QStringLiteral("/missing.xml");
        QTest::newRow("refused")
            << QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(ExternalServer::freePort());
        QTest::newRow("no host") << QStringLiteral("http:///feed.xml");
    }

    void download_failure_showsErrorDisplay()
    {
        QFETCH(QString, address);
        SeamRecorder seams;
        auto w = startDownload(address);
        verifyErrorDisplay(*w);
        QVERIFY(seams.notices.isEmpty());
        clickButton(*w, "Command1(0)");
        QCOMPARE(w->CurrentStep, qint16(20));
        // The address is still marked as not downloaded: Next tries again.
        next(*w);
        QCOMPARE(w->CurrentStep, qint16(21));
        verifyErrorDisplay(*w);
    }

    void download_relativeLocation_resolvedAgainstFetchedAddress_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("absolute path")
            << QByteArray("/feeds/new.xml") << QByteArray("/feeds/new.xml");
        QTest::newRow("same folder") << QByteArray("new.xml") << QByteArray("/dir/new.xml");
        QTest::newRow("parent folder")
            << QByteArray("../new.xml?a=1") << QByteArray("/new.xml?a=1");
        QTest::newRow("query only") << QByteArray("?page=2") << QByteArray("/dir/old.xml?page=2");
        QTest::newRow("space escaped")
            << QByteArray("my feed.xml") << QByteArray("/dir/my%20feed.xml");
    }

    void download_relativeLocation_resolvedAgainstFetchedAddress()
    {
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, request);
        SeamRecorder seams;
        LoopbackServer server;
        server.queueReply({ "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\n\r\n" });
        server.setReply({ "HTTP/1.0 200 OK\r\n\r\n<title>Moved</title>" });
        auto w = startDownload(server.url(QStringLiteral("/dir/old.xml")));
        QTRY_COMPARE(w->CurrentStep, qint16(22));
        QCOMPARE(w->Text2Text(3), QStringLiteral("Moved"));
        QCOMPARE(server.requests().size(), 2);
        QVERIFY2(server.requests().at(1).startsWith("GET " + request + " HTTP/1.0\r\n"),
            server.requests().at(1).constData());
    }

    void download_unusableReply_showsErrorDisplay_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("redirect without location") << QByteArray("HTTP/1.0 302 Found\r\n\r\n");
        QTest::newRow("no status line") << QByteArray("<rss><title>T</title></rss>");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("500") << QByteArray("HTTP/1.0 500 Oops\r\n\r\n<title>T</title>");
    }

    void download_unusableReply_showsErrorDisplay()
    {
        QFETCH(QByteArray, reply);
        SeamRecorder seams;
        LoopbackServer server;
        server.setReply({ reply });
        auto w = startDownload(server.url(QStringLiteral("/feed.xml")));
        verifyErrorDisplay(*w);
        QCOMPARE(w->Text2Text(3), QString());
    }

    void download_badFeed_fieldsAsWritten_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("not xml") << "/notxml.xml"
                                 << ""
                                 << "";
        QTest::newRow("empty") << "/empty.xml"
                               << ""
                               << "";
        QTest::newRow("cdata and entities") << "/cdata.xml"
                                            << "<![CDATA[Tom & Jerry]]>"
                                            << "&lt;b&gt;Bold&lt;/b&gt; &#233;t&#xE9;";
        QTest::newRow("title only in items, channel's in capitals") << "/itemsonly.xml"
                                                                    << "Item one"
                                                                    << "";
        // An element without its closing tag runs to the end of the text.
        QTest::newRow("unclosed elements") << "/unclosed.xml"
                                           << "Never closed<description>Open too"
                                           << "Open too";
        QTest::newRow("20 MB") << "/big.xml"
                               << "Big"
                               << "Large";
    }

    void download_badFeed_fieldsAsWritten()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, description);
        SeamRecorder seams;
        auto w = shownWizard();
        for (int i = 0; i < 6; ++i)
            w->SetText2Text(i, QStringLiteral("earlier"));
        reach(*w, 20);
        const QString address = m_nginx.baseUrl() + path;
        w->Combo2->setEditText(address);
        next(*w);
        QTRY_COMPARE_WITH_TIMEOUT(w->CurrentStep, qint16(22), 30000);
        QCOMPARE(w->Text2Text(0), QString());
        QCOMPARE(w->Text2Text(1), QString());
        QCOMPARE(w->Text2Text(2), address);
        QCOMPARE(w->Text2Text(3), title);
        QCOMPARE(w->Text2Text(4), description);
        QCOMPARE(w->Text2Text(5), QString());
        QCOMPARE(w->ProgressBar1->value(), w->ProgressBar1->maximum());
    }

    void download_noLength_barFullEqualNumbers()
    {
        SeamRecorder seams;
        LoopbackServer server;
        server.setChunkDelay(20);
        server.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss><channel>",
            "<title>Chunked</title>" + QByteArray(3000, ' '), "</channel></rss>" });
        auto w = shownWizard();
        reach(*w, 20);
        w->Combo2->setEditText(server.url(QStringLiteral("/feed.xml")));
        QStringList progress;
        QList<int> maxima;
        connect(w->ctlConnect2, &cltConnect::IncomingPacket, w.get(), [&] {
            progress << label(*w, "Label18(1)");
            maxima << w->ProgressBar1->maximum();
        });
        next(*w);
        QTRY_COMPARE(w->CurrentStep, qint16(22));
        QCOMPARE(w->Text2Text(3), QStringLiteral("Chunked"));
        QVERIFY(!progress.isEmpty());
        // Each piece is its own whole: the bar stays full.
        for (const QString &line : progress) {
            const QStringList parts
                = line.mid(QStringLiteral("Downloaded ").size()).split(QStringLiteral(" of "));
            QCOMPARE(parts.size(), 2);
            QCOMPARE(parts.at(0), parts.at(1));
        }
        QVERIFY(!maxima.contains(0));
        QCOMPARE(w->ProgressBar1->value(), w->ProgressBar1->maximum());
    }

    void download_badContentLength_barKeepsRange_data()
    {
        QTest::addColumn<QByteArray>("length");
        QTest::newRow("zero") << QByteArray("0");
        QTest::newRow("not a number") << QByteArray("lots");
        QTest::newRow("beyond 32 bits") << QByteArray("99999999999");
        QTest::newRow("shorter than sent") << QByteArray("5");
    }

    void download_badContentLength_barKeepsRange()
    {
        QFETCH(QByteArray, length);
        SeamRecorder seams;
        LoopbackServer server;
        server.setReply(
            { "HTTP/1.0 200 OK\r\nContent-Length: " + length + "\r\n\r\n", "<title>T</title>" });
        auto w = startDownload(server.url(QStringLiteral("/feed.xml")));
        QTRY_COMPARE(w->CurrentStep, qint16(22));
        QVERIFY(w->ProgressBar1->maximum() >= 1);
        QVERIFY(w->ProgressBar1->value() >= 0);
        QVERIFY(w->ProgressBar1->value() <= w->ProgressBar1->maximum());
    }

    void backThenNext_addressUntouched_skipsDownloadKeepsEdits()
    {
        SeamRecorder seams;
        const QString address = m_nginx.baseUrl() + QStringLiteral("/feed.xml");
        auto w = startDownload(address);
        QTRY_COMPARE(w->CurrentStep, qint16(22));
        w->SetText2Text(0, QStringLiteral("Edited Name"));
        clickButton(*w, "Command1(0)");
        QCOMPARE(w->CurrentStep, qint16(20));
        QCOMPARE(w->Combo2->currentText(), address);
        next(*w);
        QCOMPARE(w->CurrentStep, qint16(22));
        QCOMPARE(w->Text2Text(0), QStringLiteral("Edited Name"));
    }

    void download_silentServer_timeoutFromSettingsEndsInError()
    {
        SeamRecorder seams;
        SetValue(QStringLiteral("Timeout"), QStringLiteral("1"));
        LoopbackServer server;
        server.setReply({}, LoopbackServer::Mode::Silent);
        auto w = startDownload(server.url(QStringLiteral("/feed.xml")));
        QTRY_COMPARE(label(*w, "Label18(0)"), QStringLiteral("Requesting feed .."));
        // Far below the default of a minute: the setting was applied.
        QTRY_COMPARE_WITH_TIMEOUT(label(*w, "Label18(0)"), kError, 20000);
        verifyErrorDisplay(*w);
    }
};

QTEST_MAIN(tst_FeedDownload)
#include "tst_feeddownload.moc"
