/*
 * Fills a check-box list from the script catalogue and counts its ticks. The rows carry the
 * catalogue key as item data, which is how other code gets from a row to its file.
 */
#include "scripts/modLoadScripts.h"

#include "scripts/ListRoles.h"
#include "scripts/ScriptCatalog.h"

#include <QIcon>
#include <QListWidget>

#include <limits>

void LoadScripts(const QString &ScriptType, QListWidget *lst, bool bNoCheck, bool bHideBlogs,
    bool bReload, bool bRemoveList)
{
    if (!lst)
        return;
    // Keeping a filled list also keeps the ticks the user has set.
    if (!bReload && lst->count() > 0)
        return;
    lst->clear();

    const QIcon icon(QStringLiteral(":/images/feed.png"));
    const QVector<ScriptEntry> entries = ListScripts(ScriptType, bNoCheck, bHideBlogs, bRemoveList);
    for (const ScriptEntry &entry : entries) {
        auto *item = new QListWidgetItem(icon, entry.text);
        // Checkable but not editable: an entry's text never changes.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setData(ListRoles::KeyRole, entry.key);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
        // The item is created without a parent; from here the list owns it.
        lst->addItem(item);
    }
    if (lst->count() > 0)
        lst->setCurrentRow(0);
}

qint16 CheckCount(const QListWidget *lst)
{
    qint16 count = 0;
    if (!lst)
        return count;
    for (int i = 0; i < lst->count(); ++i) {
        // The count stops at 32,767 instead of overflowing its 16-bit type.
        if (lst->item(i)->checkState() == Qt::Checked && count < std::numeric_limits<qint16>::max())
            ++count;
    }
    return count;
}
