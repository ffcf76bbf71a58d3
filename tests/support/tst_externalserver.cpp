// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/HttpClient.h"
#include "support/ExternalServer.h"
#include "support/RefusingPort.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The body of a GET of url, or "<failed>".
QString fetch(const QString &url)
{
    HttpClient client;
    QSignalSpy completed(&client, &HttpClient::completed);
    QSignalSpy failed(&client, &HttpClient::failed);
    client.start(url);
    if (!QTest::qWaitFor([&] { return !completed.isEmpty() || !failed.isEmpty(); }, 20000)
        || completed.isEmpty())
        return QStringLiteral("<failed>");
    return completed.at(0).at(0).value<HttpMessage>().body();
}

// A loopback port someone else listens on.
class TakenPort
{
public:
    TakenPort() { m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

const QByteArray kPythonServer = "import http.server, sys\n"
                                 "class Handler(http.server.BaseHTTPRequestHandler):\n"
                                 "    def do_GET(self):\n"
                                 "        body = b'python ok'\n"
                                 "        self.send_response(200)\n"
                                 "        self.send_header('Content-Length', str(len(body)))\n"
                                 "        self.end_headers()\n"
                                 "        self.wfile.write(body)\n"
                                 "    def log_message(self, *args):\n"
                                 "        pass\n"
                                 "http.server.HTTPServer(('127.0.0.1', int(sys.argv[1])), "
                                 "Handler).serve_forever()\n";

} // namespace

class tst_ExternalServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<HttpMessage>(); }

    void php_listensOnPortZero_reportsThePortItGot()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("php")).isEmpty())
            QSKIP("php is not installed");
        QTemporaryDir root;
        QVERIFY(writeFile(root.filePath("index.php"), "<?php echo 'php ', 'ok';"));
        ExternalServer php;
        QVERIFY(php.startPhp(root.path()));
        QVERIFY(php.port() != 0);
        QCOMPARE(php.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(php.port()));
        QCOMPARE(fetch(php.baseUrl() + "/index.php"), QStringLiteral("php ok"));
    }

    void nginx_firstPortTaken_comesUpOnAnother()
    {
        if (!QFile::exists(QStringLiteral("/usr/sbin/nginx")))
            QSKIP("nginx is not installed");
        QTemporaryDir root;
        QVERIFY(writeFile(root.filePath("feed.xml"), "nginx ok"));
        TakenPort taken;
        QVERIFY(taken.port() != 0);
        ExternalServer nginx;
        nginx.setFirstPorts({ taken.port() });
        QVERIFY(nginx.startNginx(root.path()));
        QVERIFY(nginx.port() != 0);
        QVERIFY(nginx.port() != taken.port());
        QCOMPARE(fetch(nginx.baseUrl() + "/feed.xml"), QStringLiteral("nginx ok"));
    }

    void python_firstPortsTaken_comesUpOnAnotherWithPortInArguments()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            QSKIP("python3 is not installed");
        QTemporaryDir root;
        const QString script = root.filePath("server.py");
        QVERIFY(writeFile(script, kPythonServer));
        TakenPort taken;
        RefusingPort bound;
        QVERIFY(taken.port() != 0 && bound.port() != 0);
        ExternalServer python;
        python.setFirstPorts({ taken.port(), bound.port() });
        QVERIFY(python.startPython(script, { "{port}" }));
        QVERIFY(python.port() != taken.port());
        QVERIFY(python.port() != bound.port());
        QCOMPARE(fetch(python.baseUrl() + "/"), QStringLiteral("python ok"));
    }

    void python_scriptFails_falseWithoutRetrying()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            QSKIP("python3 is not installed");
        QTemporaryDir root;
        const QString script = root.filePath("broken.py");
        QVERIFY(writeFile(script, "raise SystemExit('broken on purpose')\n"));
        ExternalServer python;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("python3 did not listen"));
        QVERIFY(!python.startPython(script, { "{port}" }));
        QCOMPARE(python.port(), quint16(0));
        QVERIFY(python.output().contains("broken on purpose"));
        QCOMPARE(python.output().count("broken on purpose"), 1);
    }

    void refusingPort_connectionRefused()
    {
        RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        HttpClient client;
        QSignalSpy failed(&client, &HttpClient::failed);
        client.start(QStringLiteral("http://127.0.0.1:%1/").arg(refusing.port()));
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.at(0).at(0).toInt(), int(QAbstractSocket::ConnectionRefusedError));
    }
};

QTEST_GUILESS_MAIN(tst_ExternalServer)
#include "tst_externalserver.moc"
