#include "app/frmWizard.h"

#include "scripts/modLoadScripts.h"

#include <QListWidget>
#include <QPushButton>

qint16 frmWizard::CheckCount(QListWidget *lst) const
{
    return ::CheckCount(lst);
}

void frmWizard::ListView_ItemCheck(QListWidget *lst)
{
    // A list being filled while a page is entered leaves Next as the page's entry set it.
    if (m_enteringPage)
        return;
    Command1[1]->setEnabled(CheckCount(lst) >= 1);
}

void frmWizard::ListView_DblClick(QListWidget *lst)
{
    if (lst->count() < 1)
        return;
    QListWidgetItem *item = lst->currentItem();
    if (item && item->isSelected()) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    ListView_ItemCheck(lst);
}
