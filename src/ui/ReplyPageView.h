// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTextBrowser>

// Shows a stored reply page as rich text. A reply page comes from a server
// the program does not trust, so the view runs no script and fetches nothing,
// neither from the network nor from local files; a link the user follows
// opens in the user's own browser, as does the whole page on request.
class ReplyPageView : public QTextBrowser
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReplyPageView)
public:
    explicit ReplyPageView(QWidget *parent = nullptr);

    // Shows the page stored at path in the character set it declares (see
    // HtmlPageCharset); a page that cannot be read says so.
    void showPage(const QString &path);
    QString pagePath() const { return m_path; }
    // Hands the stored page to the user's browser for the full rendering.
    void openInBrowser() const;

    QVariant loadResource(int type, const QUrl &name) override;

private:
    void followLink(const QUrl &url);

    QString m_path;
};
