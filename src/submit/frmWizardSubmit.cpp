/*
 * Walks the checked entries of ListView1 or ListView3, sending one request at a time and logging
 * to ListView2. SetupSubmission must come first, as it makes the ctlConnect1 that StartSubmitRun
 * uses. AddNextFeed sends a request and returns; the reply or error handler logs the outcome and
 * calls it again, until the cursor passes the last entry and EndSubmitRun closes the run. The
 * script in ctlConnect1->Tag ties a reply to its entry, and m_submitRun tells a queued or paused
 * step that a newer run has begun.
 */
#include "app/Seams.h"
#include "app/frmWizard.h"
#include "net/cltConnect.h"
#include "net/lib_sleep.h"
#include "net/modPackageHtmlSpecial.h"
#include "net/modSaveResult.h"
#include "scripts/ListRoles.h"
#include "scripts/clsXml.h"
#include "scripts/modBufferFile.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/ProgramFolder.h"
#include "submit/ReplyJudge.h"
#include "submit/modPingTemplate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <cmath>

namespace {

const QString kSubmitting = QStringLiteral("Submitting feed to");
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

bool hasColour(const QListWidgetItem *item, const QColor &colour)
{
    const QBrush brush = item->foreground();
    return brush.style() != Qt::NoBrush && brush.color() == colour;
}

// Values are percent-encoded first, so no value can bring in another placeholder's braces.
QString fillPlaceholders(QString text, const QList<QPair<QString, QString>> &values)
{
    for (const auto &[placeholder, value] : values)
        text.replace(placeholder, UrlEncode(value));
    return text;
}

} // namespace

// Call once per wizard: a second call would connect the buttons again, and one click would then
// save or copy twice.
void frmWizard::SetupSubmission()
{
    ctlConnect1 = new cltConnect(this);
    ctlConnect1->setObjectName(QStringLiteral("ctlConnect1"));
    connect(ctlConnect1, &cltConnect::Complete, this,
        [this](const clsHtml &reply) { ctlConnect1_Complete(reply); });
    connect(ctlConnect1, &cltConnect::Error, this, [this] { ctlConnect1_Error(); });

    connect(Command2[0], &QPushButton::clicked, this, [this] { Command2_Click(0); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { Command2_Click(1); });
    connect(ListView2, &QListWidget::itemDoubleClicked, this, [this] { ListView2_DblClick(); });
}

void frmWizard::StartSubmitRun()
{
    // A new number makes a step queued by an earlier run, or a walk paused in AnnounceCovered,
    // stop when it compares its own copy.
    ++m_submitRun;
    m_submitCursor = 0;
    ApplyTimeouts(ctlConnect1);
    // The first step runs once page 40 is on screen, so even a run that ends at
    // once shows its closing message over the log and not over the page before.
    QueueNextFeed();
}

void frmWizard::QueueNextFeed()
{
    // The number is copied now and compared when the event loop runs the step, so a run restarted
    // meanwhile, or a page other than 40, drops it.
    const quint32 run = m_submitRun;
    QTimer::singleShot(0, this, [this, run] {
        if (run == m_submitRun && CurrentStep == 40)
            AddNextFeed();
    });
}

void frmWizard::AnnounceCovered(const QString &entryText)
{
    // r is at least 0 and below 1, so k runs from 10 to 110: r = 0.125 gives 12.5, rounded to 12,
    // and so 22 pauses.
    const double r = QRandomGenerator::global()->generateDouble();
    const int k = 10 + int(std::nearbyint(100.0 * r)); // default rounding: halves to even
    for (int i = 0; i < k; ++i)
        Pause(10);
    FeedStatus(kSubmitting + QLatin1Char(' ') + StripStars(entryText) + QStringLiteral(" .."),
        QStringLiteral("status"));
}

void frmWizard::AddNextFeed()
{
    // SubmitIndex 0 marks a fresh walk and sends the cursor back to the top; later calls find it
    // above 0 and go on from the cursor.
    if (SubmitIndex == 0)
        m_submitCursor = 0;
    ++SubmitIndex;
    const bool automatic = SubmitMode == QLatin1String("automatic");
    QListWidget *lst = automatic ? ListView1 : ListView3;
    const quint32 run = m_submitRun;

    // The cursor, not a count of uncovered entries, decides where the walk goes on:
    // covered marks set by a combined request would otherwise shift the count and
    // skip or repeat entries.
    while (m_submitCursor < lst->count()) {
        // The cursor moves before the entry is handled, so each way out below leaves it on the
        // next entry.
        QListWidgetItem *entry = lst->item(m_submitCursor++);
        if (entry->checkState() != Qt::Checked)
            continue;
        if (hasColour(entry, kRed)) {
            AnnounceCovered(entry->text());
            // The pauses let the user leave or restart the run; this walk is then stale.
            if (run != m_submitRun || CurrentStep != 40 || lst->count() < m_submitCursor)
                return;
            continue;
        }

        // The part before the bar is the script's file name, the part after it names one sub
        // block: "a.xml|News" gives "a.xml".
        const QString key = entry->data(ListRoles::KeyRole).toString();
        const QString fileName = key.section(QLatin1Char('|'), 0, 0);
        const QString scriptText = fileName.isEmpty()
            ? QString()
            : BufferFile(ProgramFolder::scriptsPath() + QLatin1Char('/') + fileName);
        clsXml script;
        script.buffer = scriptText;
        QString location = script.GetParameter(QStringLiteral("location"));

        // Gathers the checked parts of one script into a single request. With "a.xml|A" and
        // "a.xml|B" both checked, reaching A turns both red and appends both locations; the cursor
        // is already past A, so only B is later announced as covered. The loop relies on
        // GetParameter with true taking the block it returns out of script.buffer, or it would not
        // end.
        for (;;) {
            clsXml sub;
            sub.buffer = script.GetParameter(QStringLiteral("sub"), true);
            if (sub.buffer.isEmpty())
                break;
            const QString subName = sub.GetParameter(QStringLiteral("name"));
            if (subName.isEmpty())
                continue;
            const QString subKey = fileName + QLatin1Char('|') + subName;
            for (int i = 0; i < lst->count(); ++i) {
                QListWidgetItem *covered = lst->item(i);
                if (covered->data(ListRoles::KeyRole).toString() != subKey)
                    continue;
                if (covered->checkState() == Qt::Checked) {
                    covered->setForeground(kRed);
                    location += sub.GetParameter(QStringLiteral("location"));
                }
                break;
            }
        }

        const QString entryName = StripStars(entry->text());
        if (script.buffer.isEmpty()) {
            // Nothing can be sent and no reply will come: say so and go on.
            FeedStatus(kSubmitting + QLatin1Char(' ') + entryName
                    + QStringLiteral(": Unable to read script"),
                QStringLiteral("fail"));
            // Going through the timer instead of calling AddNextFeed directly keeps a series of
            // unreadable scripts from nesting calls, and drops the step if the user has left the
            // page.
            QueueNextFeed();
            return;
        }

        FeedStatus(kSubmitting + QLatin1Char(' ') + entryName + QStringLiteral(" .."),
            QStringLiteral("status"));
        // The full text is kept, not script.buffer, which the loop above has used up block by
        // block; the handlers read the name and the reply patterns from it. It is set before
        // Connect so that they find the right script.
        ctlConnect1->Tag = scriptText;
        if (automatic) {
            const QString name = Text2Text(0);
            const QString url = Combo1->currentText();
            const QString address = fillPlaceholders(
                location, { { QStringLiteral("{url}"), url }, { QStringLiteral("{name}"), name } });
            ctlConnect1->Connect(address, PingTemplate(name, url));
        } else {
            const QList<QPair<QString, QString>> values {
                { QStringLiteral("{author}"), Text2Text(0) },
                { QStringLiteral("{email}"), Text2Text(1) },
                { QStringLiteral("{title}"), Text2Text(3) },
                { QStringLiteral("{url}"), Text2Text(2) },
                { QStringLiteral("{description}"), Text2Text(4) },
                { QStringLiteral("{keywords}"), Text2Text(5) },
            };
            const QString address = fillPlaceholders(location, values);
            QString post = script.GetParameter(QStringLiteral("post"));
            if (!post.isEmpty())
                post = fillPlaceholders(post, values);
            ctlConnect1->Connect(address, post);
        }
        return;
    }
    EndSubmitRun();
}

void frmWizard::EndSubmitRun()
{
    Picture2->show();
    Command1[1]->setEnabled(true);
    FeedStatus(QString(), QString());
    FeedStatus(QStringLiteral("Process completed successfully"), QStringLiteral("done"));
    // Lets the list paint the closing rows before the message box holds up this function.
    QCoreApplication::processEvents();
    MessageBox::inform(this, QStringLiteral("Process completed successfully"));
}

// Link rows get the blue and the TagRole path that GenLog and ListView2_DblClick look for, so
// these must change together. A link takes precedence over the red of a fail icon.
void frmWizard::FeedStatus(const QString &Status, const QString &Icon, const QString &Link)
{
    auto *row = new QListWidgetItem(Status);
    if (!Icon.isEmpty())
        row->setIcon(QIcon(QStringLiteral(":/images/") + Icon + QStringLiteral(".png")));
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    if (!Link.isEmpty()) {
        row->setForeground(kBlue);
        row->setData(ListRoles::TagRole, Link);
    } else if (Icon == QLatin1String("fail")) {
        row->setForeground(kRed);
    }
    // The list takes ownership of row here; index 0 keeps the newest on top.
    ListView2->insertItem(0, row);
    ListView2->setCurrentItem(row);
}

void frmWizard::ctlConnect1_Error()
{
    clsXml script;
    script.buffer = ctlConnect1->Tag;
    FeedStatus(kSubmitting + QLatin1Char(' ')
            + StripStars(script.GetParameter(QStringLiteral("name")))
            + QStringLiteral(": Unable to connect"),
        QStringLiteral("fail"));
    AddNextFeed();
}

void frmWizard::ctlConnect1_Complete(const clsHtml &html)
{
    // The reply is the control's own member: everything is read from it before
    // the next step connects again and replaces it.
    clsXml script;
    script.buffer = ctlConnect1->Tag;
    const QString rawName = script.GetParameter(QStringLiteral("name"));
    const int status = html.ResponseCode();

    if (SubmitMode == QLatin1String("automatic")) {
        clsXml answer;
        answer.buffer = html.buffer;
        const QString flag = answer.GetParameter(QStringLiteral("boolean"));
        const QString message = answer.GetParameter(QStringLiteral("string"));
        const AutomaticVerdict verdict = JudgeAutomaticReply(status, !html.buffer.isEmpty(), flag,
            message, html.buffer.contains(QLatin1String("<fault>")), StripStars(rawName));
        if (verdict.writeRow)
            FeedStatus(verdict.text, QStringLiteral("fail"));
    } else {
        const ManualOutcome outcome
            = JudgeManualReply(status, html.buffer, script.GetParameter(QStringLiteral("fail")),
                script.GetParameter(QStringLiteral("success")));
        if (outcome != ManualOutcome::Accepted) {
            const QString path = SaveResult(
                html.ExtractBody(), ctlConnect1->html().GetParameter(QStringLiteral("host")));
            // Written before the fail row, so the link ends up just beneath it. FeedStatus marks
            // it as a link only when path is not empty.
            FeedStatus(QStringLiteral("Double click here for more information"),
                QStringLiteral("url"), path);
            FeedStatus(ManualOutcomeText(outcome, rawName), QStringLiteral("fail"));
        }
    }
    AddNextFeed();
}
