// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A refused form's reply page as the reply cache stores it: the link
// rewriter, checked against the replacement sequence it stands for, and the
// cache file name made from the host the script names.
// Input: host NUL page.
#include "FuzzInput.h"
#include "submit/ReplyCache.h"
#include "submit/ReplyPageStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// A value that starts with a scheme: a letter, then letters, digits, "+",
// "-" or ".", then ":".
bool startsWithScheme(const QString &text, qsizetype at)
{
    static const QRegularExpression scheme(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme
        .match(text, at, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}

// As QString::replace, except that an occurrence keep(text, position) holds
// for is left as it is (and skipped over as a replaced one would be).
template <typename Keep>
void replaceUnless(QString &text, const QString &before, const QString &after, Keep keep)
{
    QString out;
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(before); at >= 0;
         at = text.indexOf(before, at + before.size())) {
        if (keep(text, at))
            continue;
        out += text.mid(done, at - done) + after;
        done = at + before.size();
    }
    text = out + text.mid(done);
}

// The replacement sequence as it reads, pass by pass over the whole text.
// Thousands of passes over the page, which is why the program does not use it.
// Values that start with a scheme or with "//" are not given the host.
QString rewriteLinksLiteral(QString text, const QString &host)
{
    const QStringList attributes { QStringLiteral("src"), QStringLiteral("href"),
        QStringLiteral("background"), QStringLiteral("action") };
    const QStringList joiners { QStringLiteral("=\""), QStringLiteral(" =\""),
        QStringLiteral("= \""), QStringLiteral(" = \""), QStringLiteral("='"),
        QStringLiteral(" ='"), QStringLiteral("= '"), QStringLiteral(" = '"), QStringLiteral("="),
        QStringLiteral(" ="), QStringLiteral("= "), QStringLiteral(" = ") };
    const QString http = QStringLiteral("http://");
    const QString protectedHttp = QStringLiteral("!http://");
    for (const QString &attribute : attributes) {
        for (const QString &joiner : joiners) {
            const QString p = attribute + joiner;
            // Every replacement of a pass starts with p: without p it does nothing.
            if (!text.contains(p))
                continue;
            text.replace(p + http, p + protectedHttp);
            const auto scheme = [&p](const QString &t, qsizetype at) {
                return startsWithScheme(t, at + p.size());
            };
            const auto networkPath = [&p](const QString &t, qsizetype at) {
                return t.mid(at + p.size(), 2) == QLatin1String("//");
            };
            for (char letter = 'a'; letter <= 'z'; ++letter) {
                for (const QChar c :
                    { QChar(QLatin1Char(letter)).toUpper(), QChar(QLatin1Char(letter)) })
                    replaceUnless(
                        text, p + c, p + protectedHttp + host + QLatin1Char('/') + c, scheme);
            }
            text.replace(p + protectedHttp, p + http);
            replaceUnless(
                text, p + QLatin1Char('/'), p + http + host + QLatin1Char('/'), networkPath);
        }
    }
    text.replace(QStringLiteral("<a "), QStringLiteral("<a target=_blank "));
    text.replace(QStringLiteral("<A "), QStringLiteral("<A target=_blank "));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString host = input.next();
    const QString page = input.rest();

    const QString rewritten = rewriteLinks(page, host);
    // The literal sequence grows with page times host; keep it to small inputs.
    if (page.size() <= 4096 && host.size() <= 256)
        FUZZ_CHECK(rewritten == rewriteLinksLiteral(page, host));

    const QString name = cacheFileName(host);
    FUZZ_CHECK(!name.isEmpty());
    FUZZ_CHECK(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    FUZZ_CHECK(name != QLatin1String(".") && name != QLatin1String(".."));
    for (const QChar c : name)
        FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7f);

    // The page lands inside the cache folder, whatever the host.
    static QTemporaryDir root(fuzzTemporaryBase());
    const QString cache = root.filePath(QStringLiteral("Cache"));
    const QString path = ReplyPageStore(cache).save(page, host);
    if (!path.isEmpty()) {
        FUZZ_CHECK(QFileInfo(path).absolutePath() == QDir(cache).absolutePath());
        FUZZ_CHECK(QFileInfo(path).isFile());
        QFile::remove(path);
    }
    FUZZ_CHECK(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        == QStringList { QStringLiteral("Cache") });

    // A store gives two pages of one host two files inside the cache.
    {
        ReplyPageStore store(cache);
        const QString first = store.save(page, host);
        const QString second = store.save(page, host);
        if (!first.isEmpty() && !second.isEmpty()) {
            FUZZ_CHECK(first != second);
            FUZZ_CHECK(first == cache + QLatin1Char('/') + name + QStringLiteral(".html"));
            for (const QString &path : { first, second }) {
                FUZZ_CHECK(QFileInfo(path).absolutePath() == QDir(cache).absolutePath());
                FUZZ_CHECK(QFileInfo(path).isFile());
            }
        }
        QFile::remove(first);
        QFile::remove(second);
    }
    return 0;
}
