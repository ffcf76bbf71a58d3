// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// Certificates for TLS tests, made with the openssl command line in a
// temporary folder when the object is made and gone with it: an authority of
// the test's own (trusted only where a test says so, never by the system),
// and server certificates for 127.0.0.1 and localhost that it signed, valid
// or expired, one that signed itself and one it signed for another host.
//
//   TestCertificates certificates;
//   QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
//   nginx.startSecureNginx(root, certificates.certificate(TestCertificates::Valid),
//       certificates.key());
class TestCertificates
{
public:
    enum Kind {
        Valid, // signed by the authority, for 127.0.0.1 and localhost
        Expired, // as Valid, but its validity ended the day before it was made
        SelfSigned, // for 127.0.0.1 and localhost, signed with its own key
        OtherHost, // signed by the authority, for other.example only
    };

    TestCertificates()
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        const QStringList newKey { QStringLiteral("-newkey"), QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes") };
        const QString loopbackNames = QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");
        // The authority.
        if (!run(QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + newKey
                + QStringList { QStringLiteral("-keyout"), path(QStringLiteral("ca.key")),
                    QStringLiteral("-out"), caFile(), QStringLiteral("-days"),
                    QStringLiteral("3650"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=Quillmere Test Authority"), QStringLiteral("-addext"),
                    QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                    QStringLiteral("keyUsage=critical,keyCertSign,cRLSign") }))
            return;
        // One server key serves every certificate.
        if (!run(QStringList { QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-out"), key() }))
            return;
        // The other host's name is in its subject too: a name there is
        // matched as well as one among the alternative names.
        if (!sign(Valid, QStringLiteral("127.0.0.1"), loopbackNames, QStringLiteral("365"))
            || !sign(Expired, QStringLiteral("127.0.0.1"), loopbackNames, QStringLiteral("-1"))
            || !sign(OtherHost, QStringLiteral("other.example"),
                QStringLiteral("subjectAltName=DNS:other.example"), QStringLiteral("365")))
            return;
        run({ QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-key"), key(),
            QStringLiteral("-out"), certificate(SelfSigned), QStringLiteral("-days"),
            QStringLiteral("365"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
            QStringLiteral("-addext"), loopbackNames });
    }

    // False (with error() saying why) when a certificate could not be made.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // The authority's certificate, PEM.
    QString caFile() const { return path(QStringLiteral("ca.pem")); }
    // A server certificate, PEM.
    QString certificate(Kind kind) const
    {
        static const char *const names[] = { "valid", "expired", "self-signed", "other-host" };
        return path(QString::fromLatin1(names[kind]) + QStringLiteral(".pem"));
    }
    // The private key of every server certificate, PEM.
    QString key() const { return path(QStringLiteral("server.key")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    // A certificate for key with subject name host, the extension line
    // names and a validity of days from now, signed by the authority.
    bool sign(Kind kind, const QString &host, const QString &names, const QString &days)
    {
        const QString request = path(QStringLiteral("request-%1.csr").arg(int(kind)));
        if (!run({ QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-key"), key(),
                QStringLiteral("-out"), request, QStringLiteral("-subj"),
                QStringLiteral("/CN=") + host }))
            return false;
        const QString extensions = path(QStringLiteral("extensions-%1.cnf").arg(int(kind)));
        QFile file(extensions);
        if (!file.open(QIODevice::WriteOnly) || file.write(names.toLatin1() + '\n') < 0) {
            m_error = QStringLiteral("cannot write %1").arg(extensions);
            return false;
        }
        file.close();
        return run({ QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request,
            QStringLiteral("-CA"), caFile(), QStringLiteral("-CAkey"),
            path(QStringLiteral("ca.key")), QStringLiteral("-CAcreateserial"),
            QStringLiteral("-out"), certificate(kind), QStringLiteral("-days"), days,
            QStringLiteral("-extfile"), extensions });
    }

    bool run(const QStringList &args)
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.setWorkingDirectory(m_dir.path());
        openssl.start(QStringLiteral("openssl"), args);
        if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0) {
            openssl.kill();
            m_error
                = QStringLiteral("openssl %1 failed: %2")
                      .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(openssl.readAll()));
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QString m_error;
};
