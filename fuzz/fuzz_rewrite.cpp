// A refused form's reply page as the reply cache stores it: the link
// rewriter, checked against the replacement sequence it stands for, and the
// cache file name made from the host the script names.
// Input: host NUL page.
#include "FuzzInput.h"
#include "submit/ReplyCache.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The replacement sequence as it reads, pass by pass over the whole text.
// Thousands of passes over the page, which is why the program does not use it.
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
            for (char letter = 'a'; letter <= 'z'; ++letter) {
                for (const QChar c :
                    { QChar(QLatin1Char(letter)).toUpper(), QChar(QLatin1Char(letter)) })
                    text.replace(p + c, p + protectedHttp + host + QLatin1Char('/') + c);
            }
            text.replace(p + protectedHttp, p + http);
            text.replace(p + QLatin1Char('/'), p + http + host + QLatin1Char('/'));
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
    const QString path = saveReplyPage(page, host, cache);
    if (!path.isEmpty()) {
        FUZZ_CHECK(QFileInfo(path).absolutePath() == QDir(cache).absolutePath());
        FUZZ_CHECK(QFileInfo(path).isFile());
        QFile::remove(path);
    }
    FUZZ_CHECK(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        == QStringList { QStringLiteral("Cache") });
    return 0;
}
