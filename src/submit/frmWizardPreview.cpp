/*
 * Shows a stored result page over the wizard in a browser view kept for reuse, swapping the
 * Command1 buttons for Command3[3] while it is visible.
 */
#include "app/frmWizard.h"
#include "submit/PreviewPage.h"

#include <QPushButton>
#include <QUrl>
#include <QWebEngineView>

void frmWizard::ShowPreview(bool bShow, const QString &Location)
{
    // Made on first use so that starting the wizard never loads the browser engine.
    if (!WebBrowser1) {
        WebBrowser1 = new QWebEngineView(this);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        WebBrowser1->setPage(new PreviewPage(WebBrowser1));
        WebBrowser1->setGeometry(0, 0, 497, 313);
        WebBrowser1->hide();
    }
    WebBrowser1->raise();
    // An empty Location loads about:blank, so the page shown before does not stay loaded in the
    // view.
    WebBrowser1->setUrl(
        Location.isEmpty() ? QUrl(QStringLiteral("about:blank")) : QUrl::fromLocalFile(Location));
    WebBrowser1->setVisible(bShow);
    WebBrowser1->setGeometry(0, 0, 497, 313);
    Command3[3]->setVisible(bShow);
    for (QPushButton *button : Command1)
        button->setVisible(!bShow);
}
