// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A real server the test starts on a loopback port and stops when the object
// goes away: nginx, PHP's built-in server or a Python script.
//
// PHP and Python scripts that print "listening on PORT" listen on port 0 and
// report the port the system gave them. nginx (and scripts that do not
// report) are told a port: the server is only taken as up once this very
// process listens on it, and a port someone else took in the meantime is
// replaced by a new one, so a busy machine does not fail a test.
class ExternalServer
{
public:
    ExternalServer();
    ~ExternalServer();
    ExternalServer(const ExternalServer &) = delete;
    ExternalServer &operator=(const ExternalServer &) = delete;

    // nginx serving root; extraConfig goes inside the server block
    // (locations, redirects). Returns false (with a warning) when it did not come up.
    bool startNginx(const QString &root, const QString &extraConfig = {});
    // nginx as startNginx, but speaking TLS with certificate and key (PEM
    // files); baseUrl() then starts with "https:".
    bool startSecureNginx(const QString &root, const QString &certificate, const QString &key,
        const QString &extraConfig = {});
    // nginx speaking TLS as startSecureNginx, passing every request on, Host
    // header included, to the plain HTTP server on 127.0.0.1:backendPort: the
    // bytes inside the tunnel can then be checked there.
    bool startSecureProxy(
        const QString &root, const QString &certificate, const QString &key, quint16 backendPort);
    // php -S on root (a folder of .php scripts).
    bool startPhp(const QString &root);
    // python3 script; "{port}" in args is replaced by the port it is to listen on.
    bool startPython(const QString &script, const QStringList &args = {});
    // python3 script that binds the port it is given, "{port}" being 0, and
    // then prints "listening on PORT".
    bool startReportingPython(const QString &script, const QStringList &args);

    quint16 port() const { return m_port; }
    QString baseUrl() const;
    QString workDir() const { return m_work.path(); }
    // What the server wrote to its standard output and error so far.
    QString output() const;

    // Ports to try first, in order, before free ones are picked: lets a test
    // hand over a port that is taken.
    void setFirstPorts(const QList<quint16> &ports) { m_firstPorts = ports; }

private:
    enum class Outcome { Listening, PortTaken, Failed };

    // Starts program with the arguments made for a port, on a new port each
    // time the one tried turns out to be taken.
    bool startOnPort(const QString &program, const std::function<QStringList(quint16)> &argsFor);
    // nginx with listenOptions after the listen address and serverConfig in
    // its server block.
    bool launchNginx(
        const QString &root, const QString &listenOptions, const QString &serverConfig);
    // Starts program, which is to name the port it got in its output (the
    // first capture of reported).
    bool startReportingPort(
        const QString &program, const QStringList &args, const QString &reported);
    bool launch(const QString &program, const QStringList &args);
    Outcome waitUntilListening(quint16 port);
    bool listensOn(quint16 port) const;
    void stop();
    void collectOutput() const;
    // A port nobody listens on right now, for nginx, which cannot report one.
    static quint16 freePort();

    QTemporaryDir m_work;
    QProcess m_process;
    mutable QByteArray m_output;
    qsizetype m_launchedAt = 0; // where the output of the latest launch starts
    quint16 m_port = 0;
    bool m_secure = false;
    QList<quint16> m_firstPorts;
};
