#include "app/Tag.h"
#include "app/frmWizard.h"
#include "net/clsHtml.h"
#include "net/cltConnect.h"
#include "net/modContentLength.h"
#include "net/modFormatKB.h"
#include "scripts/clsXml.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/modGetValue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {
const QString kOutcomeNo = QStringLiteral("no");
const QString kOutcomeYes = QStringLiteral("yes");
const QString kOutcomeError = QStringLiteral("error");

// Redirects are followed one after another; a chain this long is a loop.
constexpr int kMaxFeedRedirects = 20;

// A Content-Length that is not a usable count of bytes reads as 0.
} // namespace

void frmWizard::SetupFeedDownload()
{
    ctlConnect2 = new cltConnect(this);
    ctlConnect2->setObjectName(QStringLiteral("ctlConnect2"));
    connect(ctlConnect2, &cltConnect::Connected, this, [this] { ctlConnect2_Connected(); });
    connect(ctlConnect2, &cltConnect::IncomingPacket, this,
        [this](const QString &Packet, int bytesTotal) {
            ctlConnect2_IncomingPacket(Packet, bytesTotal);
        });
    connect(ctlConnect2, &cltConnect::Complete, this,
        [this](const clsHtml &html) { ctlConnect2_Complete(html); });
    connect(ctlConnect2, &cltConnect::Closed, this, [this] { ctlConnect2_Closed(); });
    connect(ctlConnect2, &cltConnect::Error, this,
        [this](int Number, const QString &Description) { ctlConnect2_Error(Number, Description); });
}

void frmWizard::StartFeedDownload()
{
    m_feedRedirects = 0;
    m_feedAddress = Combo2->currentText();
    ApplyTimeouts(ctlConnect2);
    ctlConnect2->Connect(m_feedAddress);
}

void frmWizard::ctlConnect2_Connected()
{
    Label18[0]->setText(QStringLiteral("Requesting feed .."));
}

void frmWizard::ctlConnect2_IncomingPacket(const QString &Packet, int bytesTotal)
{
    if (Packet.startsWith(QLatin1String("HTTP/"))) {
        clsHtml first;
        first.buffer = Packet;
        setTag(ProgressBar1, first.GetParameter(QStringLiteral("Content-Length")));
    }
    const QString expected = tagOf(ProgressBar1);
    // A maximum of 0 would turn the bar into a busy indicator.
    const int maximum = std::max(1, expected.isEmpty() ? bytesTotal : ContentLength(expected));
    // Read before the range changes: a range that excludes the value resets it.
    const qint64 value = std::max(0, ProgressBar1->value());
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(int(std::min<qint64>(value + Packet.size(), maximum)));
    Label18[1]->setText(QStringLiteral("Downloaded ") + FormatSize(ProgressBar1->value())
        + QStringLiteral(" of ") + FormatSize(ProgressBar1->maximum()));
    QCoreApplication::processEvents();
}

void frmWizard::ctlConnect2_Complete(const clsHtml &html)
{
    ctlConnect2->Tag = kOutcomeNo;
    const QString code = QString::number(html.ResponseCode());
    if (code.size() == 3 && code.startsWith(QLatin1Char('2'))) {
        clsXml xml;
        xml.buffer = html.ExtractBody(false);
        SetText2Text(0, GetValue(QStringLiteral("Name")));
        SetText2Text(1, GetValue(QStringLiteral("Email")));
        SetText2Text(3, xml.GetParameter(QStringLiteral("title")));
        SetText2Text(2, Combo2->currentText());
        SetText2Text(4, xml.GetParameter(QStringLiteral("description")));
        SetText2Text(5, xml.GetParameter(QStringLiteral("keywords")));
        ctlConnect2->Tag = kOutcomeYes;
    } else if (code.size() == 3 && code.startsWith(QLatin1Char('3'))) {
        // Without a limit a server redirecting to itself would keep the page
        // busy for ever with Back disabled.
        if (++m_feedRedirects > kMaxFeedRedirects) {
            ctlConnect2->Tag = kOutcomeError;
            return;
        }
        Label18[0]->setText(QStringLiteral("Reconnecting to feed .."));
        Label18[1]->clear();
        ProgressBar1->setValue(0);
        setTag(ProgressBar1, QString());
        // A relative address counts from the one that was being fetched, as in
        // a browser; an absolute one is used as sent.
        const QString location = html.GetParameter(QStringLiteral("location"));
        const QUrl target(location, QUrl::TolerantMode);
        if (!location.isEmpty() && target.isRelative()) {
            m_feedAddress = QUrl(m_feedAddress, QUrl::TolerantMode)
                                .resolved(target)
                                .toString(QUrl::FullyEncoded);
        } else {
            m_feedAddress = location;
        }
        ctlConnect2->Connect(m_feedAddress);
    } else {
        ctlConnect2->Tag = kOutcomeError;
    }
}

void frmWizard::ctlConnect2_Closed()
{
    if (ctlConnect2->Tag == kOutcomeYes) {
        setTag(Combo2, QString());
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(true);
        LoadNextStep();
    } else if (ctlConnect2->Tag == kOutcomeError) {
        Command1[0]->setEnabled(true);
        Label18[0]->setText(QStringLiteral("Error downloading feed"));
        Label18[1]->setText(QStringLiteral("An error occured while downloading the feed"));
    }
}

void frmWizard::ctlConnect2_Error(int Number, const QString &Description)
{
    Q_UNUSED(Number)
    Q_UNUSED(Description)
    ctlConnect2->Tag = kOutcomeError;
    ctlConnect2_Closed();
}
