/*
 * Runs the wizard page that downloads the script catalogue and applies it. SetupCatalogUpdate
 * creates the connection and wires its events, and has to run before StartCatalogUpdate uses it.
 * The request then reports back through the handlers: connected, packets that drive the progress
 * bar, and finally completion or an error. Each handler first checks that the update page is still
 * showing, because the exchange keeps running when the user moves to another page.
 */
#include "app/frmWizard.h"

#include "net/cltConnect.h"
#include "net/modContentLength.h"
#include "net/modFormatKB.h"
#include "scripts/UpdateBlocks.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/modGetValue.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int kUpdatePage = 30;
const QString kUpdatePath = QStringLiteral("/update.php");
const QString kErrorProgress = QStringLiteral("Error download update");
const QString kErrorStatus = QStringLiteral("An error occured while download the latest update");

// A whole decimal number of at most nine digits, so it fits the bar's int
// range; -1 for anything else.
} // namespace

void frmWizard::SetupCatalogUpdate()
{
    // The wizard is the parent, so Qt deletes the connection together with it.
    ctlConnect3 = new cltConnect(this);
    ctlConnect3->setObjectName(QStringLiteral("ctlConnect3"));
    connect(ctlConnect3, &cltConnect::Connected, this, [this] { ctlConnect3_Connected(); });
    connect(ctlConnect3, &cltConnect::IncomingPacket, this,
        [this](const QString &packet, int total) { ctlConnect3_IncomingPacket(packet, total); });
    connect(ctlConnect3, &cltConnect::Complete, this,
        [this](const clsHtml &html) { ctlConnect3_Complete(html); });
    connect(ctlConnect3, &cltConnect::Error, this,
        [this](int number, const QString &text) { ctlConnect3_Error(number, text); });
}

void frmWizard::StartCatalogUpdate()
{
    // Applied before every start, so the timeouts are in place when the exchange begins.
    ApplyTimeouts(ctlConnect3);
    ctlConnect3->Connect(QStringLiteral("http://") + UpdateServer() + kUpdatePath);
}

void frmWizard::ctlConnect3_Connected()
{
    if (CurrentStep != kUpdatePage)
        return;
    Label18[3]->setText(QStringLiteral("Requesting latest update .."));
}

void frmWizard::ctlConnect3_IncomingPacket(const QString &Packet, int bytesTotal)
{
    Q_UNUSED(bytesTotal)
    if (CurrentStep != kUpdatePage)
        return;
    const QString status = QStringLiteral("Downloading the latest update from ") + windowTitle()
        + QStringLiteral(" server ..");
    // Packets arrive often, so the label is set only when its text differs.
    if (Label18[3]->text() != status)
        Label18[3]->setText(status);

    // Only a packet that opens with the status line can supply the length; later ones just add to
    // the bar.
    if (Packet.startsWith(QLatin1String("HTTP/"))) {
        clsHtml head;
        head.buffer = Packet;
        // A zero length would turn the bar into a busy indicator that never
        // stops, so it is treated like a missing header: the maximum stays.
        const int length = ContentLength(head.GetParameter(QStringLiteral("Content-Length")));
        if (length > 0)
            ProgressBar2->setMaximum(length);
    }

    const int maximum = ProgressBar2->maximum();
    // The first packet's size includes its header text, so the sum can pass the maximum: 1,000
    // body bytes plus 200 of header make 1,200, shown as 1,000. QProgressBar ignores values out of
    // range, hence the clamp, and the 64-bit sum cannot overflow.
    const qint64 grown = qint64(ProgressBar2->value()) + Packet.size();
    ProgressBar2->setValue(grown > maximum ? maximum : int(grown));
    Label18[2]->setText(QStringLiteral("Downloaded ") + FormatSize(ProgressBar2->value())
        + QStringLiteral(" of ") + FormatSize(maximum));
}

void frmWizard::ctlConnect3_Complete(const clsHtml &html)
{
    if (CurrentStep != kUpdatePage)
        return;
    // A redirect is not followed: only a 2xx reply carries the catalogue.
    const qint16 code = html.ResponseCode();
    if (code < 200 || code > 299) {
        ShowUpdateError();
        return;
    }
    // The catalogue is applied before the page changes, so the next page already has the resulting
    // message.
    const int count = ApplyUpdate(html.buffer);
    Label30->setText(UpdateMessage(count));
    LoadNextStep();
}

void frmWizard::ctlConnect3_Error(int Number, const QString &Description)
{
    Q_UNUSED(Number)
    Q_UNUSED(Description)
    if (CurrentStep != kUpdatePage)
        return;
    ShowUpdateError();
}

void frmWizard::ShowUpdateError()
{
    // The page stays where it is; only the buttons and the two labels change.
    Command1[0]->setEnabled(true);
    Command1[1]->setEnabled(false);
    Label18[2]->setText(kErrorProgress);
    Label18[3]->setText(kErrorStatus);
}
