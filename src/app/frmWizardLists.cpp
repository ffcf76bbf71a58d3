#include "app/frmWizard.h"

#include <QListWidget>
#include <QPushButton>

qint16 frmWizard::CheckCount(QListWidget *lst) const
{
    qint16 count = 0;
    if (!lst)
        return 0;
    for (int i = 0; i < lst->count(); ++i) {
        if (lst->item(i)->checkState() == Qt::Checked)
            ++count;
    }
    return count;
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
