// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ReplyCache.h"

#include <benchmark/benchmark.h>

#include <QString>

// A reply page of about 1 MiB with the links, images and forms a directory
// page carries.
static QString megabytePage()
{
    QString page = QStringLiteral("<html><head><link rel=stylesheet href=\"/style.css\"></head>"
                                  "<body background=\"bg.png\">\n");
    int i = 0;
    while (page.size() < (1 << 20)) {
        page += QStringLiteral("<p>Entry %1 of the directory, some words about it.</p>\n"
                               "<a href=\"feeds/%1.html\">feed</a> <a href='/cat/%1'>cat</a> "
                               "<img src=\"http://cdn.example/%1.png\" alt=x>\n"
                               "<form action=submit.php method=post><input name=q></form>\n")
                    .arg(i++);
    }
    return page + QStringLiteral("</body></html>");
}

static void BM_RewriteLinks_1MiB(benchmark::State &state)
{
    const QString page = megabytePage();
    for (auto _ : state) {
        QString out = rewriteLinks(page, QStringLiteral("dir.example"));
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}
BENCHMARK(BM_RewriteLinks_1MiB)->Unit(benchmark::kMillisecond);

// A page whose links mostly lead elsewhere: each value is looked at up to
// its scheme's ":" to be kept as it is.
static void BM_RewriteLinks_LinksElsewhere_1MiB(benchmark::State &state)
{
    QString page;
    int i = 0;
    while (page.size() < (1 << 20)) {
        page += QStringLiteral("<a href=\"https://other%1.example/x\">x</a> "
                               "<img src=//cdn.example/%1.png> <a href='mailto:a%1@b'>m</a> "
                               "<a href=\"local%1.html\">l</a>\n")
                    .arg(i++);
    }
    for (auto _ : state) {
        QString out = rewriteLinks(page, QStringLiteral("dir.example"));
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}
BENCHMARK(BM_RewriteLinks_LinksElsewhere_1MiB)->Unit(benchmark::kMillisecond);

// The worst case for working piece by piece: names glued to one another,
// which have to be rewritten together.
static void BM_RewriteLinks_GluedNames_1MiB(benchmark::State &state)
{
    QString page;
    while (page.size() < (1 << 20))
        page += QStringLiteral("src=\"href='src=\"a");
    for (auto _ : state) {
        QString out = rewriteLinks(page, QStringLiteral("src=\"h"));
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}
BENCHMARK(BM_RewriteLinks_GluedNames_1MiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
