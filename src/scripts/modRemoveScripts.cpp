/*
 * Deletes the files behind the ticked rows but leaves the rows themselves in the list.
 */
#include "scripts/modRemoveScripts.h"

#include "scripts/ListRoles.h"

#include <QListWidget>

#include <limits>

qint16 RemoveScripts(const QListWidget *lst)
{
    qint16 count = 0;
    if (!lst)
        return count;
    for (int i = 0; i < lst->count(); ++i) {
        const QListWidgetItem *item = lst->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString key = item->data(ListRoles::KeyRole).toString();
        // The limit is tested last, so files beyond 32,767 are still deleted, just not counted.
        if (!key.isEmpty() && RemoveScriptFile(key) && count < std::numeric_limits<qint16>::max())
            ++count;
    }
    return count;
}
