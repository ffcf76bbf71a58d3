#pragma once

#include <QString>

class QListWidget;

// Deletes the script file named by a list key, only directly inside the
// scripts folder. A key of a group entry (it holds "|"), an empty key or one
// that would leave the folder deletes nothing. True when a file was deleted.
bool RemoveScriptFile(const QString &key);

// Deletes the files of the checked entries of lst and returns how many were
// deleted.
qint16 RemoveScripts(const QListWidget *lst);
