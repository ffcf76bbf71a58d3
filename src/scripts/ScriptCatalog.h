#pragma once

#include <QString>
#include <QVector>

// One entry of a directory list: the text shown, the key that finds the
// script again (file name, or file name + "|" + sub name) and whether it
// starts checked.
struct ScriptEntry
{
    QString text;
    QString key;
    bool checked = false;
};

// The entries of the scripts of one kind ("automatic" or "manual") in the
// scripts folder, files in name order ignoring case, group scripts expanded
// to one entry per sub. Keys are unique (the first wins).
QVector<ScriptEntry> ListScripts(
    const QString &ScriptType, bool bNoCheck, bool bHideBlogs, bool bRemoveList);

// Script file names of the kind, sorted by name ignoring case (ties in
// byte order so every run lists them the same way).
QStringList ScriptFileNames(const QString &folder, const QString &ScriptType);

// True for a name that denotes a file directly inside the scripts folder and
// can be found again through a list key: not empty, not "." or "..", and
// without "/", "\", ":", "|" or control characters (NUL, line feed ...).
bool IsSafeScriptFileName(const QString &name);

// True when the lower-cased name holds b, l, o and g in this order.
bool IsBlogName(const QString &name);
