#include "ui/ResultPage.h"

#include <QDesktopServices>
#include <QWebEngineSettings>

namespace {

std::function<void(const QUrl &)> &externalHandler()
{
    static std::function<void(const QUrl &)> handler;
    return handler;
}

// Stands in for the new window a link asks for: its first navigation carries the
// link's address, which goes to the user's browser; the page then goes away.
class NewWindowPage : public QWebEnginePage
{
public:
    explicit NewWindowPage(QObject *parent)
        : QWebEnginePage(parent)
    { }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (!m_done && !url.isEmpty() && url != QUrl(QStringLiteral("about:blank"))) {
            m_done = true;
            ResultPage::openExternally(url);
            deleteLater();
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

ResultPage::ResultPage(QObject *parent)
    : QWebEnginePage(parent)
{
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
}

void ResultPage::openExternally(const QUrl &url)
{
    if (externalHandler())
        externalHandler()(url);
    else
        QDesktopServices::openUrl(url);
}

void ResultPage::setOpenExternallyHandler(std::function<void(const QUrl &)> handler)
{
    externalHandler() = std::move(handler);
}

bool ResultPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted)) {
        openExternally(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *ResultPage::createWindow(WebWindowType)
{
    return new NewWindowPage(this);
}
