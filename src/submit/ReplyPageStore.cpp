// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ReplyPageStore.h"

#include "submit/ReplyCache.h"
#include "text/HtmlPageCharset.h"
#include "text/SingleByteCodec.h"
#include "text/TextFile.h"

#include <QDir>

namespace {

QString storePage(const QString &replyBody, const QString &host, const QString &charset,
    const QString &cacheFolder, const QString &fileName, TranslatableText *problem)
{
    const QString path = cacheFolder + QLatin1Char('/') + fileName;
    // The body is one character a byte as received, so the page keeps its
    // bytes whatever set it is in; only ASCII links are added to it.
    const QByteArray page = HtmlPageCharset::withCharset(
        SingleByteCodec::encode(rewriteLinks(replyBody, host)), charset);
    QString error;
    if (!QDir().mkpath(cacheFolder))
        error = QStringLiteral("the folder %1 could not be made")
                    .arg(QDir::toNativeSeparators(cacheFolder));
    else if (writeFileBytes(path, page, &error))
        return path;
    if (problem) {
        *problem = TranslatableText("SubmissionLog",
            QT_TRANSLATE_NOOP("SubmissionLog", "The reply page could not be saved to %1: %2"),
            { QDir::toNativeSeparators(path), error });
    }
    return QString();
}

} // namespace

ReplyPageStore::ReplyPageStore(const QString &cacheFolder)
    : m_cacheFolder(cacheFolder)
{ }

QString ReplyPageStore::save(const QString &replyBody, const QString &host, const QString &charset,
    TranslatableText *problem)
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
    const QString path = storePage(replyBody, host, charset, m_cacheFolder, fileName, problem);
    if (!path.isEmpty())
        m_usedNames.insert(fileName.toLower());
    return path;
}
