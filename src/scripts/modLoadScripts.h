#pragma once

#include <QString>

class QListWidget;

// Fills lst with one checkable entry per directory of the scripts of one kind
// (see ListScripts). A list that already has entries is kept unless bReload.
void LoadScripts(const QString &ScriptType, QListWidget *lst, bool bNoCheck, bool bHideBlogs,
    bool bReload, bool bRemoveList);

// The number of checked entries of lst.
qint16 CheckCount(const QListWidget *lst);
