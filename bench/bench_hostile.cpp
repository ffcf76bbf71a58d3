// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the parsers fed by a remote party scale on inputs written to be slow:
// each case at 1, 10 and 30 MiB (or the sizes given on the command line),
// against a plain scan of the same input measured in the same run. A parser
// that is linear keeps its time per MiB as the input grows, so its 30/1
// ratio stays near the scan's.
#include "catalogue/UpdateFile.h"
#include "http/HttpMessage.h"
#include "submit/ReplyCache.h"
#include "submit/ReplyJudge.h"
#include "text/TagReader.h"
#include "text/WildcardMatch.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

constexpr qsizetype kMiB = 1 << 20;

QString repeated(const QString &unit, qsizetype size)
{
    QString text;
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    return text;
}

// A group script whose subs close with a blank before ">" (legal XML).
QString blankClosedSubs(qsizetype size)
{
    return QStringLiteral("<script><name>G</name>")
        + repeated(QStringLiteral("<sub><name>V</name><location>x</location></sub >\n"), size)
        + QStringLiteral("</script>");
}

// Half the text before the first sub holds no tag at all.
QString subsAfterPrefix(qsizetype size)
{
    return QString(size / 2, QLatin1Char('x'))
        + repeated(QStringLiteral("<sub><name>V</name></sub>"), size / 2);
}

QString feedWithoutTitle(qsizetype size)
{
    return QStringLiteral("<rss><channel>")
        + repeated(QStringLiteral("<item><description>dddddddddddddddd</description></item>"), size)
        + QStringLiteral("</channel></rss>");
}

QString updateReply(qsizetype size)
{
    QString reply = QStringLiteral("HTTP/1.0 200 OK\r\n\r\n");
    int i = 0;
    while (reply.size() < size)
        reply += QStringLiteral("\n\n###automatic_%1.xml,40\n<script><name>D%1</name></script>")
                     .arg(i++);
    return reply;
}

QString replyWithHeaders(qsizetype size)
{
    return QStringLiteral("HTTP/1.0 200 OK\r\n")
        + repeated(QStringLiteral("X-Filler: aaaaaaaaaaaaaaaaaaaaaaaa\r\n"), size / 2)
        + QStringLiteral("\r\n") + QString(size / 2, QLatin1Char('b'));
}

struct Case
{
    const char *name;
    std::function<QString(qsizetype)> input;
    std::function<void(const QString &)> run;
};

// The best of three runs (see runs), so other work on the machine counts less.
int runs = 3;

double seconds(const Case &c, qsizetype size)
{
    const QString input = c.input(size);
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        c.run(input);
        const double taken = double(timer.nsecsElapsed()) / 1e9;
        best = run == 0 ? taken : qMin(best, taken);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Freed memory is kept for the next run instead of being handed back to
    // the system: otherwise every large text costs a page fault per page
    // again, which on some machines outweighs the parsing itself and hides
    // how the parsers scale. Each case is timed at its best of three runs.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());

    QList<qsizetype> sizes;
    for (int i = 1; i < argc; ++i) {
        // "--once" times each case once, for parsers too slow to run thrice.
        if (QByteArray(argv[i]) == "--once")
            runs = 1;
        else
            sizes.append(qsizetype(std::atof(argv[i]) * kMiB));
    }
    if (sizes.isEmpty())
        sizes = { 1 * kMiB, 10 * kMiB, 30 * kMiB };

    const QString thousand = QString(1000, QLatin1Char('a'));
    const QList<Case> cases = {
        { "anchor: indexOf scan", [](qsizetype s) { return QString(s, QLatin1Char('a')); },
            [](const QString &in) { benchmark::DoNotOptimize(in.indexOf(QLatin1Char('z'))); } },
        // Parsers that build text take fresh memory as they go: this anchor
        // does too, so the cost of memory itself shows at each size.
        { "anchor: copy and scan", [](qsizetype s) { return QString(s, QLatin1Char('a')); },
            [](const QString &in) {
                QString copy(in.size(), Qt::Uninitialized);
                std::copy(in.cbegin(), in.cend(), copy.begin());
                benchmark::DoNotOptimize(copy.indexOf(QLatin1Char('z')));
            } },
        { "tag walk, </sub > ends", blankClosedSubs,
            [](const QString &in) {
                TagReader reader;
                reader.buffer = in;
                int count = 0;
                while (!reader.takeValue(QStringLiteral("sub")).isEmpty())
                    ++count;
                benchmark::DoNotOptimize(count);
            } },
        { "tag walk after prefix", subsAfterPrefix,
            [](const QString &in) {
                TagReader reader;
                reader.buffer = in;
                int count = 0;
                while (!reader.takeValue(QStringLiteral("sub")).isEmpty())
                    ++count;
                benchmark::DoNotOptimize(count);
            } },
        { "feed value, tag missing", feedWithoutTitle,
            [](const QString &in) {
                TagReader reader;
                reader.buffer = in;
                benchmark::DoNotOptimize(reader.value(QStringLiteral("channel\\title")));
                benchmark::DoNotOptimize(reader.value(QStringLiteral("managingEditor")));
            } },
        { "wildcard, pattern of [", [](qsizetype s) { return QString(s, QLatin1Char('[')); },
            [](const QString &in) {
                benchmark::DoNotOptimize(wildcardMatch(QStringLiteral("x"), in));
                benchmark::DoNotOptimize(wildcardMatch(in, in));
            } },
        { "wildcard, 1001 literals", [](qsizetype s) { return QString(s, QLatin1Char('a')); },
            [thousand](const QString &in) {
                benchmark::DoNotOptimize(
                    wildcardMatch(in, QLatin1Char('*') + thousand + QStringLiteral("b*")));
            } },
        { "wildcard, 1001 with ?", [](qsizetype s) { return QString(s, QLatin1Char('a')); },
            [](const QString &in) {
                benchmark::DoNotOptimize(wildcardMatch(in,
                    QStringLiteral("*a") + QString(999, QLatin1Char('?')) + QStringLiteral("b*")));
            } },
        { "reply judging", [](qsizetype s) { return QString(s, QLatin1Char('a')); },
            [thousand](const QString &in) {
                benchmark::DoNotOptimize(
                    judgeManualReply(200, in, thousand + QLatin1Char('b'), thousand));
            } },
        { "links, <a runs", [](qsizetype s) { return repeated(QStringLiteral("<a "), s); },
            [](const QString &in) {
                benchmark::DoNotOptimize(rewriteLinks(in, QStringLiteral("h.example")));
            } },
        { "links, bare src= runs", [](qsizetype s) { return repeated(QStringLiteral("src="), s); },
            [](const QString &in) {
                benchmark::DoNotOptimize(rewriteLinks(in, QStringLiteral("h.example")));
            } },
        { "update blocks", updateReply,
            [](const QString &in) { benchmark::DoNotOptimize(parseUpdateBlocks(in).size()); } },
        { "HTTP reply readers", replyWithHeaders,
            [](const QString &in) {
                HttpMessage reply;
                reply.buffer = in;
                benchmark::DoNotOptimize(reply.statusCode());
                benchmark::DoNotOptimize(reply.headerValue(QStringLiteral("Content-Type")));
                benchmark::DoNotOptimize(reply.body().size());
            } },
    };

    std::printf("%-26s", "case (ms per MiB)");
    for (const qsizetype size : sizes)
        std::printf(" %9.4g MiB", double(size) / kMiB);
    std::printf("   ratio last/first  vs scan  vs copy\n");
    QList<double> anchorRatios;
    for (const Case &c : cases) {
        QList<double> perMiB;
        for (const qsizetype size : sizes)
            perMiB.append(seconds(c, size) * 1000 / (double(size) / kMiB));
        std::printf("%-26s", c.name);
        for (const double t : perMiB)
            std::printf(" %13.3f", t);
        const double ratio = perMiB.last() / qMax(perMiB.first(), 1e-9);
        if (anchorRatios.size() < 2)
            anchorRatios.append(ratio);
        std::printf("   %16.2f  %7.2f  %7.2f\n", ratio, ratio / anchorRatios.first(),
            ratio / anchorRatios.last());
        std::fflush(stdout);
    }
    return 0;
}
