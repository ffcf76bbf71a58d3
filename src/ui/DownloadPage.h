// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QString>

class QLabel;
class QProgressBar;

// A page that shows a download under way: a status line, a "Downloaded A of
// B" line and a progress bar. Entered, it starts over at its connecting line.
class DownloadPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadPage)
public:
    static DownloadPage *forFeed(QWidget *parent);
    static DownloadPage *forCatalogueUpdate(QWidget *parent);

    Buttons buttonsOnEntry() const override { return Buttons::AwaitingWork; }

    void setStatus(const QString &status);
    QString status() const;
    // Shows received of total bytes; a total of 0 still draws an empty bar.
    void showProgress(qint64 received, qint64 total);
    void setProgressText(const QString &text);
    // Empty progress line, empty bar.
    void resetProgress();

protected:
    void onEnter() override;

private:
    DownloadPage(const QString &introduction, const QString &namePrefix,
        const QString &barAccessibleName, const QString &connectingText, QWidget *parent);

    const QString m_connectingText;
    QLabel *m_status = nullptr;
    QLabel *m_progressText = nullptr;
    QProgressBar *m_bar = nullptr;
};
