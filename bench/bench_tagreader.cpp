// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the tag reader scales on large scripts and feeds.
#include "text/TagReader.h"

#include <benchmark/benchmark.h>

namespace {

QString groupScript(int subs, bool attributes = false)
{
    const QString open = attributes ? QStringLiteral("<sub kind='v'>") : QStringLiteral("<sub>");
    QString text = QStringLiteral("<script><name>Group</name><location>http://g/</location>");
    for (int i = 0; i < subs; ++i)
        text += open
            + QStringLiteral("<name>Variant %1</name><location>v%1</location></sub>").arg(i);
    return text + QStringLiteral("</script>");
}

QString feed(qsizetype bytes)
{
    QString text = QStringLiteral("<rss><channel><title>Feed</title>");
    int i = 0;
    while (text.size() < bytes)
        text += QStringLiteral("<item><title>Item %1</title><description>%2</description></item>")
                    .arg(i++)
                    .arg(QString(200, QLatin1Char('d')));
    return text + QStringLiteral("</channel></rss>");
}

void BM_WalkSubsWithExtraction(benchmark::State &state)
{
    const QString script = groupScript(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        TagReader reader;
        reader.buffer = script;
        int count = 0;
        while (!reader.takeValue(QStringLiteral("sub")).isEmpty())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
// The second argument writes every sub with an attribute, so each call has to
// look through the rest of the buffer for the plain form first.
BENCHMARK(BM_WalkSubsWithExtraction)
    ->Args({ 1000, 0 })
    ->Args({ 10000, 0 })
    ->Args({ 1000, 1 })
    ->Args({ 10000, 1 })
    ->Unit(benchmark::kMillisecond);

void BM_WalkFeedItemsWithExtraction(benchmark::State &state)
{
    const QString text = feed(20 * 1024 * 1024);
    for (auto _ : state) {
        TagReader reader;
        reader.buffer = text;
        int count = 0;
        while (!reader.takeValue(QStringLiteral("item")).isEmpty())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_WalkFeedItemsWithExtraction)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MissingTagInFeed(benchmark::State &state)
{
    TagReader reader;
    reader.buffer = feed(20 * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.value(QStringLiteral("managingEditor")));
}
BENCHMARK(BM_MissingTagInFeed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
