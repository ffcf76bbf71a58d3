#include "support/ExternalServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

ExternalServer::ExternalServer()
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ExternalServer::~ExternalServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

quint16 ExternalServer::freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString ExternalServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString ExternalServer::output() const
{
    return QString::fromLocal8Bit(const_cast<QProcess &>(m_process).readAll());
}

bool ExternalServer::startNginx(const QString &root, const QString &extraConfig)
{
    m_port = freePort();
    const QString w = m_work.path();
    const QString conf = QStringLiteral(
                             "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                             "pid %1/nginx.pid;\nerror_log %1/error.log;\n"
                             "events { worker_connections 64; }\n"
                             "http {\n  access_log off;\n  default_type application/octet-stream;\n"
                             "  client_body_temp_path %1/body;\n  proxy_temp_path %1/proxy;\n"
                             "  fastcgi_temp_path %1/fastcgi;\n  uwsgi_temp_path %1/uwsgi;\n"
                             "  scgi_temp_path %1/scgi;\n"
                             "  server {\n    listen 127.0.0.1:%2;\n    root %3;\n%4\n  }\n}\n")
                             .arg(w)
                             .arg(m_port)
                             .arg(root, extraConfig);
    QFile file(w + QStringLiteral("/nginx.conf"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(conf.toUtf8());
    file.close();
    return startProcess(QStringLiteral("/usr/sbin/nginx"),
                        {QStringLiteral("-p"), w, QStringLiteral("-c"), file.fileName()});
}

bool ExternalServer::startPhp(const QString &root)
{
    m_port = freePort();
    return startProcess(QStringLiteral("php"),
                        {QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                         QStringLiteral("-t"), root});
}

bool ExternalServer::startPython(const QString &script, const QStringList &args)
{
    m_port = freePort();
    QStringList all{QStringLiteral("-u"), script};
    for (QString a : args)
        all << a.replace(QStringLiteral("{port}"), QString::number(m_port));
    return startProcess(QStringLiteral("python3"), all);
}

bool ExternalServer::startProcess(const QString &program, const QStringList &args)
{
    m_process.start(program, args);
    if (!m_process.waitForStarted(5000)) {
        qWarning("could not start %s", qPrintable(program));
        return false;
    }
    if (!waitForPort()) {
        qWarning("%s did not listen: %s", qPrintable(program), qPrintable(output()));
        return false;
    }
    return true;
}

// Polls until the server accepts a connection; the servers give no other sign.
bool ExternalServer::waitForPort()
{
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning)
            return false;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}
