#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// The page of the result view. It shows stored reply pages only: a link the
// user follows (their anchors ask for a new window) goes to the user's own
// browser instead of replacing the stored page.
class ResultPage : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultPage)

public:
    explicit ResultPage(QObject *parent = nullptr);

    // Hands url to the user's browser, or to the test handler when one is set.
    static void openExternally(const QUrl &url);
    static void setOpenExternallyHandler(std::function<void(const QUrl &)> handler);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
};
