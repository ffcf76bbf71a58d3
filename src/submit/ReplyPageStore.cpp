#include "submit/ReplyPageStore.h"

#include "submit/ReplyCache.h"
#include "text/TextFile.h"

#include <QDir>

namespace {

QString storePage(const QString &replyBody, const QString &host, const QString &cacheFolder,
    const QString &fileName)
{
    QDir().mkpath(cacheFolder);
    const QString path = cacheFolder + QLatin1Char('/') + fileName;
    return writeTextFile(path, rewriteLinks(replyBody, host)) ? path : QString();
}

} // namespace

ReplyPageStore::ReplyPageStore(const QString &cacheFolder)
    : m_cacheFolder(cacheFolder)
{ }

QString ReplyPageStore::save(const QString &replyBody, const QString &host)
{
    const QString base = cacheFileName(host);
    QString fileName = base + QStringLiteral(".html");
    // The number goes on from where this host's last page left it, so a run
    // of pages on one host takes no longer for each new one.
    int &number = m_nextNumber[base];
    if (number == 0)
        number = 2;
    while (m_usedNames.contains(fileName.toLower()))
        fileName = base + QLatin1Char('-') + QString::number(number++) + QStringLiteral(".html");
    const QString path = storePage(replyBody, host, m_cacheFolder, fileName);
    if (!path.isEmpty())
        m_usedNames.insert(fileName.toLower());
    return path;
}
