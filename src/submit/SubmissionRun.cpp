#include "submit/SubmissionRun.h"

#include "catalogue/TagReader.h"
#include "http/HttpClient.h"
#include "http/HttpMessage.h"
#include "http/UrlEncoding.h"
#include "submit/PingBody.h"
#include "submit/ReplyCache.h"
#include "submit/ReplyJudge.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

const QString kSubmitting = QStringLiteral("Submitting feed to ");

using Placeholders = QList<QPair<QString, QString>>;

// Values are percent-encoded first, so no value can bring in another
// placeholder's braces.
QString fillPlaceholders(QString text, const Placeholders &values)
{
    for (const auto &[placeholder, value] : values)
        text.replace(placeholder, urlEncode(value));
    return text;
}

} // namespace

SubmissionRun::SubmissionRun(QObject *parent)
    : QObject(parent)
    , m_pause(new QTimer(this))
{
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, [this] { announceCovered(m_current); });
}

SubmissionRun::~SubmissionRun()
{
    ++m_generation;
    dropClient();
    // The run may be deleted from a handler of the pause's own timeout.
    m_pause->stop();
    m_pause->disconnect(this);
    m_pause->setParent(nullptr);
    m_pause->deleteLater();
}

bool SubmissionRun::isCurrent(const QPointer<SubmissionRun> &self, quint64 generation)
{
    return self && self->m_generation == generation;
}

void SubmissionRun::start(const Submission &submission, const QVector<ScriptEntry> &entries,
    const ScriptCatalog &catalogue, const SubmissionRunOptions &options)
{
    stop();
    m_submission = submission;
    m_entries = entries;
    m_catalogue = catalogue;
    m_options = options;
    // Page names start afresh: the window shows one run's log at a time.
    m_replyPages = ReplyPageStore(options.cacheFolder);
    m_covered.clear();
    // Subs find their entries through one index, so a run costs subs +
    // entries, not their product; the first entry of a key wins.
    m_entryOfKey.clear();
    for (int i = int(m_entries.size()) - 1; i >= 0; --i)
        m_entryOfKey.insert(m_entries.at(i).key, i);
    m_next = 0;
    m_current = -1;
    m_currentScript.clear();
    m_currentRows.clear();
    m_running = true;
    // The caller gets to connect and show the run before the first signal.
    scheduleNext();
}

void SubmissionRun::stop()
{
    ++m_generation;
    m_running = false;
    m_current = -1;
    m_pause->stop();
    dropClient();
}

HttpClient *SubmissionRun::client()
{
    if (!m_client) {
        m_client = new HttpClient(this);
        connect(m_client, &HttpClient::completed, this, &SubmissionRun::onCompleted);
        connect(m_client, &HttpClient::failed, this, [this] { onFailed(); });
    }
    m_client->setTimeouts(m_options.timeouts);
    return m_client;
}

void SubmissionRun::dropClient()
{
    HttpClient::discard(std::exchange(m_client, nullptr), this);
}

void SubmissionRun::scheduleNext()
{
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation && m_running)
            submitNext();
    });
}

int SubmissionRun::coveredPause() const
{
    if (m_options.coveredPauseMs >= 0)
        return m_options.coveredPauseMs;
    const double r = QRandomGenerator::global()->generateDouble();
    const int steps = 10 + int(std::nearbyint(100.0 * r)); // default rounding: halves to even
    return steps * 10;
}

void SubmissionRun::submitNext(NextStep step)
{
    const QPointer<SubmissionRun> self(this);
    const quint64 generation = m_generation;

    // The cursor, not a count of uncovered entries, decides where the walk
    // goes on: covered marks set by a combined request would otherwise shift
    // the count and skip or repeat entries.
    while (m_next < m_entries.size()) {
        const int index = m_next++;
        if (!m_entries.at(index).checked)
            continue;

        m_current = index;
        m_currentScript.clear();
        m_currentRows.clear();
        emit entryStarted(index);
        if (!isCurrent(self, generation))
            return;

        if (m_covered.contains(index)) {
            m_pause->start(coveredPause());
            return;
        }

        const ScriptEntry entry = m_entries.at(index);
        const QString fileName = entry.key.section(QLatin1Char('|'), 0, 0);
        const QString scriptText = m_catalogue.scriptText(entry.key);
        TagReader script;
        script.buffer = scriptText;
        QString location = script.value(QStringLiteral("location"));

        // Each sub whose entry is ticked rides along in this one request,
        // the started entry's own sub included.
        for (;;) {
            TagReader sub;
            sub.buffer = script.takeValue(QStringLiteral("sub"));
            if (sub.buffer.isEmpty())
                break;
            const QString subName = sub.value(QStringLiteral("name"));
            if (subName.isEmpty())
                continue;
            const int j = m_entryOfKey.value(fileName + QLatin1Char('|') + subName, -1);
            if (j < 0 || !m_entries.at(j).checked)
                continue;
            m_covered.insert(j);
            emit entryCovered(j);
            if (!isCurrent(self, generation))
                return;
            location += sub.value(QStringLiteral("location"));
        }

        const QString entryName = stripStars(entry.text);
        // A script left empty once its subs are taken out names no directory either.
        if (script.buffer.isEmpty()) {
            // Nothing can be sent and no reply will come: say so and go on.
            if (!addRow(SubmissionLogRow::Kind::Failure,
                    kSubmitting + entryName + QStringLiteral(": Unable to read script")))
                return;
            SubmissionOutcome outcome;
            outcome.result = SubmissionOutcome::Result::Failed;
            finishEntry(outcome);
            return;
        }

        if (!addRow(
                SubmissionLogRow::Kind::Progress, kSubmitting + entryName + QStringLiteral(" ..")))
            return;
        m_currentScript = scriptText;
        if (m_submission.kind == ScriptKind::Automatic) {
            const QString &name = m_submission.name;
            const QString &url = m_submission.feedUrl;
            const QString address = fillPlaceholders(
                location, { { QStringLiteral("{url}"), url }, { QStringLiteral("{name}"), name } });
            client()->start(address, pingBody(name, url));
        } else {
            const Placeholders values {
                { QStringLiteral("{author}"), m_submission.name },
                { QStringLiteral("{email}"), m_submission.email },
                { QStringLiteral("{title}"), m_submission.title },
                { QStringLiteral("{url}"), m_submission.feedUrl },
                { QStringLiteral("{description}"), m_submission.description },
                { QStringLiteral("{keywords}"), m_submission.keywords },
            };
            const QString address = fillPlaceholders(location, values);
            QString post = script.value(QStringLiteral("post"));
            if (!post.isEmpty())
                post = fillPlaceholders(post, values);
            client()->start(address, post);
        }
        return;
    }

    if (step == NextStep::Now) {
        // The end of the run is told from the event loop: its handlers (a
        // message box, say) never run inside the client's signal.
        scheduleNext();
        return;
    }
    m_running = false;
    m_current = -1;
    emit finished();
}

void SubmissionRun::announceCovered(int index)
{
    if (!m_running || index < 0 || index >= m_entries.size())
        return;
    if (!addRow(SubmissionLogRow::Kind::Progress,
            kSubmitting + stripStars(m_entries.at(index).text) + QStringLiteral(" ..")))
        return;
    SubmissionOutcome outcome;
    outcome.result = SubmissionOutcome::Result::Covered;
    finishEntry(outcome);
}

void SubmissionRun::onCompleted(const HttpMessage &reply)
{
    if (!m_running || m_current < 0)
        return;
    TagReader script;
    script.buffer = m_currentScript;
    const QString rawName = script.value(QStringLiteral("name"));

    SubmissionOutcome outcome;
    outcome.httpStatus = reply.statusCode();

    const QString body = reply.body();
    if (m_submission.kind == ScriptKind::Automatic) {
        const AutomaticVerdict verdict
            = judgeAutomaticReply(outcome.httpStatus, body, stripStars(rawName));
        if (verdict.writeRow) {
            outcome.result = SubmissionOutcome::Result::Failed;
            if (!addRow(SubmissionLogRow::Kind::Failure, verdict.text))
                return;
        }
    } else {
        const ManualOutcome judged = judgeManualReply(outcome.httpStatus, body,
            script.value(QStringLiteral("fail")), script.value(QStringLiteral("success")));
        if (judged != ManualOutcome::Accepted) {
            outcome.result = SubmissionOutcome::Result::Failed;
            // Without a reply there is no page to look at.
            if (judged != ManualOutcome::NoReply) {
                // The page is stored under the host the request named, so its
                // relative links can be made absolute against it.
                const QString host = m_client
                    ? m_client->request().headerValue(QStringLiteral("host"))
                    : QString();
                outcome.replyPage = m_replyPages.save(body, host);
                if (!addRow(SubmissionLogRow::Kind::ReplyPageLink,
                        QStringLiteral("Double click here for more information"),
                        outcome.replyPage))
                    return;
            }
            if (!addRow(SubmissionLogRow::Kind::Failure, manualOutcomeText(judged, rawName)))
                return;
        }
    }
    finishEntry(outcome, NextStep::Now);
}

void SubmissionRun::onFailed()
{
    if (!m_running || m_current < 0)
        return;
    TagReader script;
    script.buffer = m_currentScript;
    if (!addRow(SubmissionLogRow::Kind::Failure,
            kSubmitting + stripStars(script.value(QStringLiteral("name")))
                + QStringLiteral(": Unable to connect")))
        return;
    SubmissionOutcome outcome;
    outcome.result = SubmissionOutcome::Result::Failed;
    finishEntry(outcome, NextStep::Now);
}

bool SubmissionRun::addRow(
    SubmissionLogRow::Kind kind, const QString &text, const QString &replyPage)
{
    if (kind == SubmissionLogRow::Kind::Failure)
        m_currentRows.append(text);
    SubmissionLogRow row;
    row.kind = kind;
    row.text = text;
    row.replyPage = replyPage;
    const QPointer<SubmissionRun> self(this);
    const quint64 generation = m_generation;
    emit rowAdded(row);
    return isCurrent(self, generation);
}

void SubmissionRun::finishEntry(SubmissionOutcome outcome, NextStep next)
{
    const int index = m_current;
    outcome.rowTexts = m_currentRows;
    m_current = -1;
    m_currentScript.clear();
    m_currentRows.clear();
    const QPointer<SubmissionRun> self(this);
    const quint64 generation = m_generation;
    emit entryFinished(index, outcome);
    if (!isCurrent(self, generation))
        return;
    if (next == NextStep::Now)
        submitNext(NextStep::Now);
    else
        scheduleNext();
}
