// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/RunReport.h"

#include "cli/CommandText.h"
#include "cli/JsonText.h"
#include "cli/OneLine.h"

#include <QAbstractEventDispatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <utility>

#include <unistd.h>

namespace {

// Turns the outcomes of a submission run into lines on one stream and a progress bar on another.
// Once begin has set the total and the feed, entryFinished counts an outcome and builds its line,
// and end or endInterrupted writes the summary and retires the bar. The four counters are shared:
// their sum is the number done, both in the bar and in the summary. Output lines go through
// writeLine, which takes the bar away, writes, and draws it again.
constexpr int kBarWidth = 30;

// These words are the JSON "outcome" values. The plain lines have their own set ("ok", "fail"),
// chosen in entryFinished, so a change to one does not reach the other.
QString outcomeName(SubmissionOutcome::Result result)
{
    switch (result) {
    case SubmissionOutcome::Result::Accepted:
        return QStringLiteral("accepted");
    case SubmissionOutcome::Result::Failed:
        return QStringLiteral("failed");
    case SubmissionOutcome::Result::Covered:
        return QStringLiteral("covered");
    case SubmissionOutcome::Result::Skipped:
        return QStringLiteral("skipped");
    }
    return QString();
}

// Divided as a double so the fraction survives: 1500 ms gives 1.5, not 1.
double seconds(qint64 ms)
{
    return double(ms) / 1000.0;
}

} // namespace

// The bar depends on err alone: with out sent to a file and err on a terminal, it is still drawn.
RunReport::RunReport(bool json, std::FILE *out, std::FILE *err)
    : m_json(json)
    , m_bar(isatty(fileno(err)) == 1)
    , m_out(out)
    , m_err(err)
{
    m_clock.start();
    // A script watching the output sees each directory as it ends: what a
    // pass of the event loop wrote goes out before the program waits again,
    // in one write however many replies the pass took. On a terminal the
    // progress bar is redrawn around every line, so each goes out at once.
    auto *dispatcher = QAbstractEventDispatcher::instance();
    // Without a dispatcher the connection stays empty, which is how writeLine knows that it must
    // flush by itself.
    if (!m_bar && dispatcher)
        m_flushWhenIdle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
            dispatcher, [this] { flushOutput(); });
}

RunReport::~RunReport()
{
    // The connected lambda holds this and the dispatcher may outlive the report, so the connection
    // has to go first.
    QObject::disconnect(m_flushWhenIdle);
    // A report destroyed without a summary still gets its last lines out.
    flushOutput();
}

// The counters are not set back here, so a report serves one run. The clock is: the summary's
// seconds count from this call, not from construction.
void RunReport::begin(int total, const QString &feed, const QStringList &namedHubs, bool feedRead)
{
    m_total = total;
    m_feed = feed;
    m_namedHubs = namedHubs;
    m_feedRead = feedRead;
    m_clock.restart();
    drawBar();
}

void RunReport::entryFinished(const ScriptEntry &entry, const SubmissionOutcome &outcome)
{
    // Counted before the line is written, because writeLine redraws the bar from these counters.
    switch (outcome.result) {
    case SubmissionOutcome::Result::Accepted:
        ++m_accepted;
        break;
    case SubmissionOutcome::Result::Failed:
        ++m_failed;
        break;
    case SubmissionOutcome::Result::Covered:
        ++m_covered;
        break;
    case SubmissionOutcome::Result::Skipped:
        ++m_skipped;
        break;
    }
    if (m_json) {
        // The keys in the order QJsonObject keeps them: sorted.
        QByteArray line;
        // Only a starting size that spares regrowth; a longer line still grows as needed.
        line.reserve(256);
        line += "{\"feed\":";
        appendJsonString(line, m_feed);
        line += ",\"httpStatus\":";
        line += QByteArray::number(outcome.httpStatus);
        line += ",\"name\":";
        appendJsonString(line, entry.text);
        line += ",\"outcome\":";
        appendJsonString(line, outcomeName(outcome.result));
        line += ",\"protocol\":";
        appendJsonString(line, entry.protocolShownName);
        line += ",\"reason\":";
        appendJsonStringOrNull(line, outcome.reason);
        line += ",\"replyPage\":";
        appendJsonStringOrNull(line, outcome.replyPage);
        line += ",\"rows\":[";
        for (qsizetype i = 0; i < outcome.rowTexts.size(); ++i) {
            if (i > 0)
                line += ',';
            // English whatever the user's language, so a script reads the same rows everywhere.
            appendJsonString(line, outcome.rowTexts.at(i).english());
        }
        line += "],\"script\":";
        appendJsonString(line, entry.key);
        line += ",\"seconds\":";
        appendJsonNumber(line, outcome.seconds);
        line += '}';
        writeLine(line);
        return;
    }
    // The first word is the same in every language, so that a script can
    // match it; only why a directory failed or was skipped is translated.
    // An accepted entry, nearly every line of a run, is not made to join its
    // rows for nothing.
    QString line;
    switch (outcome.result) {
    case SubmissionOutcome::Result::Accepted:
        line = QStringLiteral("ok ");
        break;
    case SubmissionOutcome::Result::Covered:
        line = QStringLiteral("covered ");
        break;
    case SubmissionOutcome::Result::Failed:
        line = QStringLiteral("fail ");
        break;
    case SubmissionOutcome::Result::Skipped:
        line = QStringLiteral("skipped ");
        break;
    }
    line += oneLine(entry.text);
    const bool saysWhy = outcome.result == SubmissionOutcome::Result::Failed
        || outcome.result == SubmissionOutcome::Result::Skipped;
    if (saysWhy) {
        // The rows stand in only when there are no reason words: rows "A" and "B" give "fail NAME:
        // A; B". oneLine comes after translation and joining, so a control character from any part
        // is caught.
        const QString why = oneLine(outcome.reasonWords.isEmpty()
                ? TranslatableText::joined(outcome.rowTexts, QStringLiteral("; ")).translated()
                : outcome.reasonWords.translated());
        if (!why.isEmpty())
            line += QStringLiteral(": ") + why;
    }
    writeLine(line.toUtf8());
}

void RunReport::end()
{
    writeSummary(false);
}

void RunReport::endInterrupted()
{
    writeSummary(true);
}

void RunReport::writeSummary(bool interrupted)
{
    // The order matters: clearBar does nothing once m_bar is false. With it false, writeLine below
    // does not draw the bar again under the summary.
    clearBar();
    m_bar = false;
    const int done = m_accepted + m_failed + m_covered + m_skipped;
    // JSON keeps accepted and covered apart while the plain summary adds them: 5 accepted and 2
    // covered read there as "7 accepted".
    if (m_json) {
        QJsonObject summary;
        summary.insert(QStringLiteral("schema"), JsonSchema);
        summary.insert(QStringLiteral("summary"), true);
        summary.insert(QStringLiteral("feed"), m_feed);
        summary.insert(QStringLiteral("feedRead"), m_feedRead);
        summary.insert(QStringLiteral("accepted"), m_accepted);
        summary.insert(QStringLiteral("failed"), m_failed);
        summary.insert(QStringLiteral("covered"), m_covered);
        summary.insert(QStringLiteral("skipped"), m_skipped);
        summary.insert(QStringLiteral("namedHubs"), QJsonArray::fromStringList(m_namedHubs));
        summary.insert(QStringLiteral("seconds"), seconds(m_clock.elapsed()));
        summary.insert(QStringLiteral("interrupted"), interrupted);
        // With 10 directories and 7 done this is 3; it stays at 0 if more were reported than begin
        // announced.
        summary.insert(QStringLiteral("unfinished"), qMax(0, m_total - done));
        writeLine(QJsonDocument(summary).toJson(QJsonDocument::Compact));
    } else {
        // A stopped run leads with the word a person looks for.
        const QString accepted = QString::number(m_accepted + m_covered);
        const QString failed = QString::number(m_failed);
        TranslatableText counts = m_skipped > 0
            ? commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 accepted, %2 failed, %3 skipped"),
                { accepted, failed, QString::number(m_skipped) })
            : commandText(
                QT_TRANSLATE_NOOP("CommandLine", "%1 accepted, %2 failed"), { accepted, failed });
        if (!m_namedHubs.isEmpty())
            counts = commandText(
                QT_TRANSLATE_NOOP("CommandLine", "%1 (WebSub hubs named by your feed: %2)"),
                { counts, oneLine(m_namedHubs.join(QStringLiteral(", "))) });
        // The plural follows the total in an interrupted run, "1 of 5 directories", but the number
        // done in a whole one.
        const TranslatableText summary = interrupted
            ? commandText(m_total == 1
                    ? QT_TRANSLATE_NOOP("CommandLine", "Interrupted after %1 of %2 directory: %3")
                    : QT_TRANSLATE_NOOP(
                        "CommandLine", "Interrupted after %1 of %2 directories: %3"),
                { QString::number(done), QString::number(m_total), counts })
            : commandText(done == 1 ? QT_TRANSLATE_NOOP("CommandLine", "%1 directory: %2")
                                    : QT_TRANSLATE_NOOP("CommandLine", "%1 directories: %2"),
                { QString::number(done), counts });
        writeLine(summary.translated().toUtf8());
    }
    // The last line: whoever reads the output can stop waiting now.
    flushOutput();
}

void RunReport::writeLine(const QByteArray &line)
{
    clearBar();
    std::fwrite(line.constData(), 1, size_t(line.size()), m_out);
    std::fputc('\n', m_out);
    m_unflushed = true;
    // On a terminal the line must be out before drawBar writes to the other stream, or the two
    // could appear in the wrong order.
    if (!m_flushWhenIdle)
        flushOutput();
    drawBar();
}

void RunReport::flushOutput()
{
    // Tests and clears the mark in one step, so a pass of the event loop that wrote nothing costs
    // no flush.
    if (!std::exchange(m_unflushed, false))
        return;
    std::fflush(m_out);
}

void RunReport::drawBar()
{
    // Also keeps the division below from a zero total.
    if (!m_bar || m_total <= 0)
        return;
    const int done = m_accepted + m_failed + m_covered + m_skipped;
    // Multiplied before dividing, since done / m_total in whole numbers would be 0 until the end:
    // 7 of 20 gives 210 / 20, so 10 of the 30 cells.
    const int filled = done * kBarWidth / m_total;
    // The carriage return draws over the earlier bar, and no line feed follows, so the bar stays
    // on one row.
    const QByteArray bar = "\r[" + QByteArray(filled, '#') + QByteArray(kBarWidth - filled, '.')
        + "] " + QByteArray::number(done) + '/' + QByteArray::number(m_total);
    std::fwrite(bar.constData(), 1, size_t(bar.size()), m_err);
    std::fflush(m_err);
}

void RunReport::clearBar()
{
    // The same test as in drawBar, so nothing is erased where no bar can have been drawn.
    if (!m_bar || m_total <= 0)
        return;
    // Back to the start of the row, then erase to its end, so a line shorter than the bar leaves
    // no remains of it.
    std::fputs("\r\033[K", m_err);
    std::fflush(m_err);
}
