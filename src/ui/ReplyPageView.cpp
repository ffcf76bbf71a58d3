// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ReplyPageView.h"

#include "text/HtmlPageCharset.h"
#include "text/TextFile.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

ReplyPageView::ReplyPageView(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ReplyPageView::followLink);
}

void ReplyPageView::showPage(const QString &path)
{
    m_path = path;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable()) {
        setPlainText(tr("The reply page %1 could not be read; it may have been removed.")
                         .arg(QDir::toNativeSeparators(path)));
        return;
    }
    setHtml(HtmlPageCharset::decode(readFileBytes(path)));
}

void ReplyPageView::openInBrowser() const
{
    if (!m_path.isEmpty())
        UserBrowser::open(QUrl::fromLocalFile(m_path));
}

QVariant ReplyPageView::loadResource(int type, const QUrl &)
{
    // Images, style sheets and the like stay out: asking for them would tell
    // the directory that the page was looked at, or show a local file. An
    // empty answer rather than none: given none, the document reads local
    // files itself. An image is a blank dot, not a broken-picture sign.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QByteArray();
}

void ReplyPageView::followLink(const QUrl &url)
{
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    // Only addresses the user's browser can take on their own; a relative
    // link left in the page would name a local file.
    static const QStringList kWebSchemes { QStringLiteral("http"), QStringLiteral("https"),
        QStringLiteral("ftp"), QStringLiteral("mailto") };
    if (kWebSchemes.contains(url.scheme(), Qt::CaseInsensitive))
        UserBrowser::open(url);
}
