// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ExternalServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>

#include <unistd.h>

namespace {

constexpr int kStartMs = 15000;
// How often a taken port is replaced before giving up.
constexpr int kPortAttempts = 10;
// The pause between two looks at a starting server; it ends early when the
// server exits.
constexpr int kPollMs = 20;

// The socket inodes ("socket:[N]") among the open files of pid and of its
// children, recursively: a launcher script may start the server as a child.
void collectSocketInodes(qint64 pid, QSet<QByteArray> &inodes, int depth = 0)
{
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    const QDir fds(proc + QStringLiteral("/fd"));
    const QStringList names = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        char target[128];
        const QByteArray link = QFile::encodeName(fds.filePath(name));
        const ssize_t size = ::readlink(link.constData(), target, sizeof target - 1);
        if (size <= 0)
            continue;
        const QByteArray text(target, size);
        if (text.startsWith("socket:[") && text.endsWith(']'))
            inodes.insert(text.mid(8, text.size() - 9));
    }
    if (depth > 4)
        return;
    const QDir tasks(proc + QStringLiteral("/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task) + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            bool ok = false;
            const qint64 childPid = child.trimmed().toLongLong(&ok);
            if (ok)
                collectSocketInodes(childPid, inodes, depth + 1);
        }
    }
}

// True when one of inodes is a TCP socket listening on port (any address).
bool anyListensOn(const QSet<QByteArray> &inodes, quint16 port)
{
    for (const char *table : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
            // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
            if (fields.size() < 10 || fields.at(3) != "0A")
                continue;
            const QByteArray local = fields.at(1);
            bool ok = false;
            const uint localPort = local.mid(local.lastIndexOf(':') + 1).toUInt(&ok, 16);
            if (ok && localPort == port && inodes.contains(fields.at(9)))
                return true;
        }
    }
    return false;
}

} // namespace

ExternalServer::ExternalServer()
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ExternalServer::~ExternalServer()
{
    stop();
}

quint16 ExternalServer::freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString ExternalServer::baseUrl() const
{
    const QString scheme = m_secure ? QStringLiteral("https") : QStringLiteral("http");
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(m_port);
}

void ExternalServer::collectOutput() const
{
    auto &process = const_cast<QProcess &>(m_process);
    if (process.isOpen())
        m_output += process.readAll();
}

QString ExternalServer::output() const
{
    collectOutput();
    return QString::fromLocal8Bit(m_output);
}

void ExternalServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    collectOutput();
}

bool ExternalServer::startNginx(const QString &root, const QString &extraConfig)
{
    m_secure = false;
    return launchNginx(root, {}, extraConfig);
}

bool ExternalServer::startSecureNginx(
    const QString &root, const QString &certificate, const QString &key, const QString &extraConfig)
{
    m_secure = true;
    return launchNginx(root, QStringLiteral(" ssl"),
        QStringLiteral("    ssl_certificate %1;\n    ssl_certificate_key %2;\n%3")
            .arg(certificate, key, extraConfig));
}

bool ExternalServer::startSecureProxy(
    const QString &root, const QString &certificate, const QString &key, quint16 backendPort)
{
    return startSecureNginx(root, certificate, key,
        QStringLiteral("    location / {\n      proxy_pass http://127.0.0.1:%1;\n"
                       "      proxy_set_header Host $http_host;\n    }\n")
            .arg(backendPort));
}

bool ExternalServer::launchNginx(
    const QString &root, const QString &listenOptions, const QString &serverConfig)
{
    const QString w = m_work.path();
    const QString confPath = w + QStringLiteral("/nginx.conf");
    return startOnPort(QStringLiteral("/usr/sbin/nginx"), [=](quint16 port) {
        const QString conf
            = QStringLiteral("daemon off;\nmaster_process off;\nworker_processes 1;\n"
                             "pid %1/nginx.pid;\nerror_log %1/error.log;\n"
                             "events { worker_connections 64; }\n"
                             "http {\n  access_log off;\n  default_type application/octet-stream;\n"
                             "  client_body_temp_path %1/body;\n  proxy_temp_path %1/proxy;\n"
                             "  fastcgi_temp_path %1/fastcgi;\n  uwsgi_temp_path %1/uwsgi;\n"
                             "  scgi_temp_path %1/scgi;\n"
                             "  server {\n    listen 127.0.0.1:%2%3;\n    root %4;\n%5\n  }\n}\n")
                  .arg(w)
                  .arg(port)
                  .arg(listenOptions, root, serverConfig);
        // A new log per attempt, so an earlier attempt's failure is not read again.
        QFile::remove(w + QStringLiteral("/error.log"));
        QFile file(confPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(conf.toUtf8());
        return QStringList { QStringLiteral("-p"), w, QStringLiteral("-c"), confPath };
    });
}

bool ExternalServer::startPython(const QString &script, const QStringList &args)
{
    return startOnPort(QStringLiteral("python3"), [=](quint16 port) {
        QStringList all { QStringLiteral("-u"), script };
        for (QString a : args)
            all << a.replace(QStringLiteral("{port}"), QString::number(port));
        return all;
    });
}

bool ExternalServer::startReportingPython(const QString &script, const QStringList &args)
{
    QStringList all { QStringLiteral("-u"), script };
    for (QString a : args)
        all << a.replace(QStringLiteral("{port}"), QStringLiteral("0"));
    return startReportingPort(
        QStringLiteral("python3"), all, QStringLiteral("listening on (\\d+)"));
}

bool ExternalServer::startPhp(const QString &root)
{
    // "... Development Server (http://127.0.0.1:PORT) started"
    return startReportingPort(QStringLiteral("php"),
        { QStringLiteral("-S"), QStringLiteral("127.0.0.1:0"), QStringLiteral("-t"), root },
        QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)"));
}

bool ExternalServer::startReportingPort(
    const QString &program, const QStringList &args, const QString &reported)
{
    m_port = 0;
    if (!launch(program, args))
        return false;
    const QRegularExpression pattern(reported);
    QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        collectOutput();
        const QRegularExpressionMatch match
            = pattern.match(QString::fromLocal8Bit(m_output.mid(m_launchedAt)));
        const quint16 port = match.hasMatch() ? match.captured(1).toUShort() : 0;
        if (port != 0) {
            if (waitUntilListening(port) != Outcome::Listening)
                break;
            m_port = port;
            return true;
        }
        if (m_process.state() == QProcess::NotRunning)
            break;
        m_process.waitForReadyRead(kPollMs);
    }
    qWarning("%s did not report a port: %s", qPrintable(program), qPrintable(output()));
    stop();
    return false;
}

bool ExternalServer::launch(const QString &program, const QStringList &args)
{
    collectOutput();
    m_launchedAt = m_output.size();
    m_process.start(program, args);
    if (!m_process.waitForStarted(5000)) {
        qWarning("could not start %s", qPrintable(program));
        return false;
    }
    return true;
}

bool ExternalServer::startOnPort(
    const QString &program, const std::function<QStringList(quint16)> &argsFor)
{
    m_port = 0;
    QList<quint16> first = m_firstPorts;
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const quint16 port = first.isEmpty() ? freePort() : first.takeFirst();
        if (port == 0)
            break;
        if (!launch(program, argsFor(port)))
            return false;
        switch (waitUntilListening(port)) {
        case Outcome::Listening:
            m_port = port;
            return true;
        case Outcome::PortTaken:
            stop();
            continue;
        case Outcome::Failed:
            qWarning("%s did not listen: %s", qPrintable(program), qPrintable(output()));
            stop();
            return false;
        }
    }
    qWarning("%s found no free port: %s", qPrintable(program), qPrintable(output()));
    return false;
}

// Waits until the server process itself listens on port. A probe connection
// would not do: it also succeeds when another program holds the port.
ExternalServer::Outcome ExternalServer::waitUntilListening(quint16 port)
{
    QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning) {
            collectOutput();
            QByteArray said = m_output.mid(m_launchedAt);
            // nginx also writes its start-up failures to its own log.
            QFile log(m_work.path() + QStringLiteral("/error.log"));
            if (log.open(QIODevice::ReadOnly))
                said += log.readAll();
            return said.contains("ddress already in use") ? Outcome::PortTaken : Outcome::Failed;
        }
        if (listensOn(port))
            return Outcome::Listening;
        m_process.waitForFinished(kPollMs);
    }
    return Outcome::Failed;
}

bool ExternalServer::listensOn(quint16 port) const
{
    const qint64 pid = m_process.processId();
    if (pid <= 0)
        return false;
    QSet<QByteArray> inodes;
    collectSocketInodes(pid, inodes);
    return anyListensOn(inodes, port);
}
