// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/SubmissionRun.h"

#include "http/FailureReason.h"
#include "http/HttpClient.h"
#include "http/HttpMessage.h"
#include "submit/NamedHubs.h"
#include "submit/ProtocolHandling.h"
#include "text/XmlTextDecoding.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTimer>

#include <cmath>

namespace {

TranslatableText row(const char *source, const QList<TranslatableText> &arguments)
{
    return TranslatableText("SubmissionLog", source, arguments);
}

TranslatableText submittingRow(const QString &name)
{
    return row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1 .."), { name });
}

// A reply that refused the entry: by its status, or by what it said.
QString refusalReason(int status)
{
    return status >= 200 && status <= 299 ? QStringLiteral("rejected")
                                          : QStringLiteral("http-status");
}

// The host a Host line names: pages are kept one name a host, whatever port
// the directory listens on.
QString hostWithoutPort(const QString &hostLine)
{
    const qsizetype colon = hostLine.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || colon < hostLine.lastIndexOf(QLatin1Char(']')))
        return hostLine;
    return hostLine.left(colon);
}

// What a refusing reply's status says; nothing for a 2xx reply, whose own
// words (in the rows) say why better.
TranslatableText statusWords(const HttpMessage &reply)
{
    const int status = reply.statusCode();
    if (status >= 200 && status <= 299)
        return {};
    return httpStatusWords(status, reply.reasonPhrase());
}
} // namespace

SubmissionRun::SubmissionRun(QObject *parent)
    : QObject(parent)
{ }

SubmissionRun::~SubmissionRun()
{
    ++m_generation;
    dropClients();
}

bool SubmissionRun::isCurrent(const QPointer<SubmissionRun> &self, quint64 generation)
{
    return self && self->m_generation == generation;
}

void SubmissionRun::start(const Submission &submission, const QVector<ScriptEntry> &entries,
    const ScriptCatalogue &catalogue, const SubmissionRunOptions &options)
{
    stop();
    m_submission = submission;
    m_entries = entries;
    m_catalogue = catalogue;
    m_options = options;
    m_options.connections = qMax(1, options.connections);
    // Page names start afresh: the window shows one run's log at a time.
    m_replyPages = ReplyPageStore(options.cacheFolder);
    m_indexNowRecord = IndexNowRecord(options.indexNowRecordFile);
    m_indexNowRecord.load();
    m_indexNowNoted = false;
    if (m_submission.indexNowUrls.isEmpty())
        m_submission.indexNowUrls
            = m_indexNowRecord.urlsToSubmit(m_submission.feedUrl, m_submission.itemLinks);
    m_covered.clear();
    // Subs find their entries through one index, so a run costs subs +
    // entries, not their product; the first entry of a key wins.
    m_entryOfKey.clear();
    for (int i = int(m_entries.size()) - 1; i >= 0; --i)
        m_entryOfKey.insert(m_entries.at(i).key, i);
    m_next = 0;
    m_running = true;
    // The caller gets to connect and show the run before the first signal.
    scheduleNext();
}

void SubmissionRun::stop()
{
    ++m_generation;
    m_running = false;
    dropClients();
    m_slots.clear();
    m_storedPages.clear();
    m_busy = 0;
}

void SubmissionRun::abort()
{
    if (!m_running)
        return;
    // Pending steps and replies in flight are stale from here on.
    ++m_generation;
    m_running = false;
    dropClients();
    std::map<int, Slot> remaining;
    remaining.swap(m_slots);
    m_busy = 0;
    for (const auto &entry : remaining) {
        // An entry cut off halfway has nothing to tell: its rows so far say
        // only that it was being sent.
        if (!entry.second.done)
            continue;
        for (const Report &held : entry.second.waiting) {
            if (!emitReport(held))
                return;
        }
    }
    m_storedPages.clear();
}

HttpClient *SubmissionRun::idleClient()
{
    HttpClient *client = nullptr;
    if (!m_idleClients.isEmpty()) {
        client = m_idleClients.takeLast();
    } else {
        client = new HttpClient(this);
        connect(client, &HttpClient::completed, this,
            [this, client](const HttpMessage &reply) { onCompleted(client, reply); });
        connect(client, &HttpClient::failed, this,
            [this, client](
                int code, const QString &description) { onFailed(client, code, description); });
    }
    client->setTimeouts(m_options.timeouts);
    return client;
}

void SubmissionRun::releaseClient(HttpClient *client)
{
    m_entryOfClient.remove(client);
    m_idleClients.append(client);
}

void SubmissionRun::dropClients()
{
    // A reply in flight is lost with its client.
    for (HttpClient *client : m_entryOfClient.keys() + m_idleClients.toList())
        HttpClient::discard(client, this);
    m_entryOfClient.clear();
    m_idleClients.clear();
}

void SubmissionRun::scheduleNext()
{
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation && m_running)
            dispatch(NextStep::Later);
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

void SubmissionRun::dispatch(NextStep step)
{
    // The cursor, not a count of uncovered entries, decides where the walk
    // goes on: covered marks set by a combined request would otherwise shift
    // the count and skip or repeat entries.
    while (m_busy < m_options.connections && m_next < m_entries.size()) {
        const int index = m_next++;
        if (!m_entries.at(index).checked)
            continue;
        if (!startEntry(index))
            return;
    }
    if (m_next < m_entries.size() || !m_slots.empty())
        return;
    if (step == NextStep::Now) {
        // The end of the run is told from the event loop: its handlers (a
        // message box, say) never run inside the client's signal.
        scheduleNext();
        return;
    }
    m_running = false;
    emit finished();
}

bool SubmissionRun::startEntry(int index)
{
    m_slots[index] = Slot();
    m_slots[index].clock.start();
    ++m_busy;
    if (!report(index, { Report::Kind::Started, index, {}, {} }))
        return false;

    if (m_covered.contains(index)) {
        const quint64 generation = m_generation;
        QTimer::singleShot(coveredPause(), this, [this, generation, index] {
            if (generation == m_generation && m_running)
                announceCovered(index);
        });
        return true;
    }

    const ScriptEntry entry = m_entries.at(index);
    const QString fileName = entry.key.section(QLatin1Char('|'), 0, 0);
    const DirectoryScript script = NamedHubs::isEntryKey(entry.key)
        ? NamedHubs::script(entry.key)
        : m_catalogue.script(entry.key, m_submission.kind);
    QString location = script.location;

    // Each sub whose entry is ticked rides along in this one request, the
    // started entry's own sub included.
    for (const SubDirectory &sub : script.subs) {
        if (sub.name.isEmpty())
            continue;
        const int j = m_entryOfKey.value(fileName + QLatin1Char('|') + sub.name, -1);
        if (j < 0 || !m_entries.at(j).checked)
            continue;
        m_covered.insert(j);
        if (!report(index, { Report::Kind::Covered, j, {}, {} }))
            return false;
        location += sub.location;
    }

    const QString entryName = stripStars(entry.text);
    // A script left empty once its subs are taken out names no directory
    // either; a protocol this program does not know, or an address without
    // an ASCII form, cannot be sent. Nothing is sent and no reply will come:
    // say so and go on.
    const ProtocolHandling handling = protocolHandling(script.protocol());
    if (!script.hasOwnElements || !handling.send || !script.locationProblem.isEmpty()) {
        const TranslatableText why = script.hasOwnElements
            ? row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: %2"),
                { entryName, script.cannotRunText() })
            : row(
                QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Unable to read script"),
                { entryName });
        if (!addRow(index, SubmissionLogRow::Kind::Failure, why))
            return false;
        SubmissionOutcome outcome;
        outcome.result = SubmissionOutcome::Result::Failed;
        outcome.reason = QStringLiteral("not-sent");
        return finishEntry(index, outcome);
    }

    if (!addRow(index, SubmissionLogRow::Kind::Progress, submittingRow(entryName)))
        return false;
    const ProtocolHandling::Refusal refusal
        = handling.refuse ? handling.refuse(m_submission) : ProtocolHandling::Refusal();
    if (!refusal.isEmpty())
        return skipEntry(index,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: %2"),
                { entryName, refusal.words }),
            refusal.reason, refusal.words);
    if (script.protocol() == Protocol::WebSub && m_submission.feedRead
        && !NamedHubs::isNamed(m_submission.namedHubs, location))
        return skipEntry(index,
            row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: not named by your feed"),
                { entryName }),
            QStringLiteral("not-named"),
            row(QT_TRANSLATE_NOOP("SubmissionLog", "not named by your feed"), {}));
    m_slots[index].script = script;
    m_slots[index].location = location;
    const DirectoryRequest request = handling.send(script, location, m_submission);
    HttpClient *client = idleClient();
    m_entryOfClient.insert(client, index);
    client->start(request.address, request.body, request.contentType);
    return true;
}

bool SubmissionRun::skipEntry(int index, const TranslatableText &rowText, const QString &reason,
    const TranslatableText &reasonWords)
{
    m_slots[index].outcomeRows.append(rowText);
    if (!addRow(index, SubmissionLogRow::Kind::Progress, rowText))
        return false;
    SubmissionOutcome outcome;
    outcome.result = SubmissionOutcome::Result::Skipped;
    outcome.reason = reason;
    outcome.reasonWords = reasonWords;
    return finishEntry(index, outcome);
}

void SubmissionRun::announceCovered(int index)
{
    if (index < 0 || index >= m_entries.size() || m_slots.find(index) == m_slots.end())
        return;
    if (!addRow(index, SubmissionLogRow::Kind::Progress,
            submittingRow(stripStars(m_entries.at(index).text))))
        return;
    SubmissionOutcome outcome;
    outcome.result = SubmissionOutcome::Result::Covered;
    if (finishEntry(index, outcome))
        dispatch(NextStep::Later);
}

void SubmissionRun::onCompleted(HttpClient *client, const HttpMessage &reply)
{
    const int index = m_entryOfClient.value(client, -1);
    if (!m_running || index < 0)
        return;
    const DirectoryScript script = m_slots[index].script;
    const ProtocolHandling handling = protocolHandling(script.protocol());

    SubmissionOutcome outcome;
    outcome.httpStatus = reply.statusCode();
    const QString body = reply.body();
    if (handling.follow) {
        Slot &slot = m_slots[index];
        const NextExchange next = handling.follow(
            script, slot.location, m_submission, slot.exchange, outcome.httpStatus, body);
        ++slot.exchange;
        switch (next.action) {
        case NextExchange::Action::Send:
            if (!next.rowText.isEmpty()
                && !addRow(index, SubmissionLogRow::Kind::Progress, next.rowText))
                return;
            // The same client: the exchange it just ended left it free.
            client->start(next.request.address, next.request.body, next.request.contentType);
            return;
        case NextExchange::Action::Fail:
            releaseClient(client);
            if (!addRow(index, SubmissionLogRow::Kind::Failure, next.rowText))
                return;
            outcome.result = SubmissionOutcome::Result::Failed;
            outcome.reason = refusalReason(outcome.httpStatus);
            outcome.reasonWords = statusWords(reply);
            if (finishEntry(index, outcome))
                dispatch(NextStep::Now);
            return;
        case NextExchange::Action::Judge:
            if (!next.rowText.isEmpty()
                && !addRow(index, SubmissionLogRow::Kind::Progress, next.rowText))
                return;
            break;
        }
    }
    releaseClient(client);

    const ReplyVerdict verdict = handling.judge(script, outcome.httpStatus, body);
    if (verdict.accepted && script.protocol() == Protocol::IndexNow && !noteIndexNowSent(index))
        return;
    if (!verdict.accepted) {
        outcome.result = SubmissionOutcome::Result::Failed;
        outcome.reason = refusalReason(outcome.httpStatus);
        outcome.reasonWords = statusWords(reply);
        if (verdict.keepsReplyPage) {
            // The page is stored under the host the request named, so its
            // relative links can be made absolute against it; it is written
            // as its row goes out (see emitReport).
            Report link { Report::Kind::Row, index, {}, {}, body,
                hostWithoutPort(client->request().headerValue(QStringLiteral("host"))),
                XmlTextDecoding::charsetOf(reply.headerValue(QStringLiteral("Content-Type"))) };
            link.row.kind = SubmissionLogRow::Kind::ReplyPageLink;
            link.row.text = TranslatableText("SubmissionLog",
                QT_TRANSLATE_NOOP("SubmissionLog", "Double click here for more information"));
            if (!report(index, link))
                return;
        }
        if (!addRow(index, SubmissionLogRow::Kind::Failure, verdict.rowText))
            return;
    }
    if (finishEntry(index, outcome))
        dispatch(NextStep::Now);
}

void SubmissionRun::onFailed(HttpClient *client, int code, const QString &)
{
    const int index = m_entryOfClient.value(client, -1);
    if (!m_running || index < 0)
        return;
    // The client's own words, in whatever language the log is read.
    const TranslatableText failure = client->failureText();
    releaseClient(client);
    const Slot &slot = m_slots[index];
    const ProtocolHandling handling = protocolHandling(slot.script.protocol());
    // A protocol that talks more than once may word the failure itself.
    TranslatableText rowText;
    if (handling.follow) {
        const NextExchange next
            = handling.follow(slot.script, slot.location, m_submission, slot.exchange, -1, {});
        if (next.action == NextExchange::Action::Fail)
            rowText = next.rowText;
    }
    // A refused certificate is not a directory that cannot be reached: the
    // user is told why, as the client words it, since no setting overrides it.
    if (rowText.isEmpty())
        rowText = code == HttpClient::SecureConnectionError
            ? row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: %2"),
                { stripStars(slot.script.name), failure })
            : row(QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Unable to connect"),
                { stripStars(slot.script.name) });
    if (!addRow(index, SubmissionLogRow::Kind::Failure, rowText))
        return;
    SubmissionOutcome outcome;
    outcome.result = SubmissionOutcome::Result::Failed;
    outcome.reason = failureReasonName(code);
    outcome.reasonWords = code == HttpClient::SecureConnectionError
        ? failure
        : failureReasonWords(code, m_options.timeouts);
    if (finishEntry(index, outcome))
        dispatch(NextStep::Now);
}

bool SubmissionRun::addRow(
    int index, SubmissionLogRow::Kind kind, const TranslatableText &text, const QString &replyPage)
{
    if (kind == SubmissionLogRow::Kind::Failure)
        m_slots[index].outcomeRows.append(text);
    SubmissionLogRow row;
    row.kind = kind;
    row.text = text;
    row.replyPage = replyPage;
    return report(index, { Report::Kind::Row, index, row, {} });
}

bool SubmissionRun::finishEntry(int index, SubmissionOutcome outcome)
{
    Slot &slot = m_slots[index];
    slot.done = true;
    --m_busy;
    outcome.rowTexts = slot.outcomeRows;
    outcome.seconds = double(slot.clock.elapsed()) / 1000.0;
    if (!report(index, { Report::Kind::Finished, index, {}, outcome }))
        return false;
    return reportHeads();
}

bool SubmissionRun::noteIndexNowSent(int index)
{
    // Without the feed's pages nothing is known of them: the record stays
    // as it was, not emptied.
    // Every engine of a run is told the same pages: once noted, the record
    // is right for all of them, and a catalogue of many engines does not
    // rewrite it for each.
    if (m_submission.itemLinks.isEmpty() || m_indexNowNoted)
        return true;
    m_indexNowNoted = true;
    m_indexNowRecord.remember(m_submission.feedUrl, m_submission.itemLinks);
    QString error;
    if (m_indexNowRecord.save(&error))
        return true;
    // The engine has the pages; only the next run's list is at stake.
    return addRow(index, SubmissionLogRow::Kind::Progress,
        row(QT_TRANSLATE_NOOP("SubmissionLog",
                "Submitting feed to %1: the pages sent could not be noted in %2: %3"),
            { stripStars(m_slots[index].script.name), m_options.indexNowRecordFile, error }));
}

bool SubmissionRun::report(int index, const Report &report)
{
    const auto it = m_slots.find(index);
    if (it == m_slots.end())
        return true;
    // Only the entry at the head of the list speaks as it goes; the others
    // wait their turn so that the log reads as one entry after another.
    if (it != m_slots.begin() || !it->second.waiting.isEmpty()) {
        it->second.waiting.append(report);
        return true;
    }
    return emitReport(report);
}

bool SubmissionRun::emitReport(const Report &report)
{
    const QPointer<SubmissionRun> self(this);
    const quint64 generation = m_generation;
    switch (report.kind) {
    case Report::Kind::Started:
        emit entryStarted(report.index);
        break;
    case Report::Kind::Covered:
        emit entryCovered(report.index);
        break;
    case Report::Kind::Row:
        if (report.row.kind == SubmissionLogRow::Kind::ReplyPageLink) {
            SubmissionLogRow row = report.row;
            TranslatableText problem;
            row.replyPage
                = m_replyPages.save(report.pageBody, report.pageHost, report.pageCharset, &problem);
            if (row.replyPage.isEmpty()) {
                // A link to a page that is not there would open nothing: the
                // user learns why there is no page instead.
                row.kind = SubmissionLogRow::Kind::Failure;
                row.text = problem;
                m_unstoredPages.insert(report.index, problem);
            }
            m_storedPages.insert(report.index, row.replyPage);
            emit rowAdded(row);
        } else {
            emit rowAdded(report.row);
        }
        break;
    case Report::Kind::Finished: {
        SubmissionOutcome outcome = report.outcome;
        outcome.replyPage = m_storedPages.take(report.index);
        const TranslatableText unstored = m_unstoredPages.take(report.index);
        if (!unstored.isEmpty())
            outcome.rowTexts.prepend(unstored);
        emit entryFinished(report.index, outcome);
        break;
    }
    }
    return isCurrent(self, generation);
}

bool SubmissionRun::reportHeads()
{
    while (!m_slots.empty()) {
        auto head = m_slots.begin();
        while (!head->second.waiting.isEmpty()) {
            const Report next = head->second.waiting.takeFirst();
            if (!emitReport(next))
                return false;
            head = m_slots.begin();
        }
        if (!head->second.done)
            return true;
        m_slots.erase(head);
    }
    return true;
}
