#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real server the test starts on a free loopback port and stops when the
// object goes away: nginx, PHP's built-in server or a Python script.
class ExternalServer
{
public:
    ExternalServer();
    ~ExternalServer();
    ExternalServer(const ExternalServer &) = delete;
    ExternalServer &operator=(const ExternalServer &) = delete;

    // A port nobody listens on right now.
    static quint16 freePort();

    // nginx serving root; extraConfig goes inside the server block
    // (locations, redirects). Returns false (with a QWARN) when it did not come up.
    bool startNginx(const QString &root, const QString &extraConfig = {});
    // php -S on root (a folder of .php scripts).
    bool startPhp(const QString &root);
    // python3 script; "{port}" in args is replaced by the chosen port.
    bool startPython(const QString &script, const QStringList &args = {});

    quint16 port() const { return m_port; }
    QString baseUrl() const;
    QString workDir() const { return m_work.path(); }
    QString output() const;

private:
    bool startProcess(const QString &program, const QStringList &args);
    bool waitForPort();

    QTemporaryDir m_work;
    QProcess m_process;
    quint16 m_port = 0;
};
