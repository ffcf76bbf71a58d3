#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

// A page that shows a download under way: a status line, a "Downloaded A of
// B" line and a progress bar.
class DownloadPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadPage)
public:
    DownloadPage(const QString &introduction, const QString &namePrefix,
        const QString &barAccessibleName, QWidget *parent);

    void setStatus(const QString &status);
    QString status() const;
    // Shows received of total bytes; a total of 0 still draws an empty bar.
    void showProgress(qint64 received, qint64 total);
    void setProgressText(const QString &text);
    // Empty progress line, empty bar.
    void resetProgress();

private:
    QLabel *m_status = nullptr;
    QLabel *m_progressText = nullptr;
    QProgressBar *m_bar = nullptr;
};
