// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"

#include "text/TranslatableText.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// One entry of a directory list: the text shown, the key that finds the
// script again (file name, or file name + "|" + sub name) and whether it
// starts checked; and how its script tells the directory.
struct ScriptEntry
{
    QString text;
    QString key;
    bool checked = false;
    Protocol protocol = Protocol::Ping;
    QString protocolShownName; // "ping", or a protocol name not known here as written
    // Why the entry cannot be sent (then it starts and stays unchecked);
    // empty when it can. In a list for removing scripts only an entry that
    // cannot be removed has one.
    TranslatableText cannotRunReason; // English in JSON, the user's language on screen
};

// A directory list as read from the catalogue folder.
struct CatalogueList
{
    QVector<ScriptEntry> entries;
    // Why the folder could not be listed, in the system's words ("Not a
    // directory", "Permission denied"); empty when it could, and for a folder
    // not made yet, which is an empty catalogue.
    QString folderProblem;
};

// How a directory list is filled.
struct ScriptListOptions
{
    bool startUnchecked = false;
    bool hideBlogDirectories = false;
    // A list for removing scripts: single scripts start unchecked, and group
    // entries as startUnchecked says.
    bool forRemoval = false;
};

// The catalogue of directories: one small script file per directory in one
// folder.
class ScriptCatalogue
{
public:
    explicit ScriptCatalogue(const QString &folder);

    QString folder() const { return m_folder; }

    // The entries of the scripts of one kind, files in name order ignoring
    // case, group scripts expanded to one entry per sub. Keys are unique
    // (the first wins). Files whose names fail isSafeFileName are not
    // listed, as scriptText and removeScript refuse them. A name of the kind
    // that is a folder or a file that cannot be opened is listed by its file
    // name with the reason, so it is never left out unseen; an empty or
    // malformed file names no directory and is not listed.
    CatalogueList list(ScriptKind kind, const ScriptListOptions &options = {}) const;
    // list(kind, options).entries, for callers that have checked the folder.
    QVector<ScriptEntry> entries(ScriptKind kind, const ScriptListOptions &options = {}) const;
    // Why the folder cannot be listed; empty when it can or does not exist.
    QString folderProblem() const;

    // The text of the script an entry key names, as DirectoryScript::fileText
    // reads its bytes; empty when it cannot be read.
    QString scriptText(const QString &key) const;
    // The script an entry key names, read as a script of kind.
    DirectoryScript script(const QString &key, ScriptKind kind) const;
    // From now on, script gives each script as the lists read it, without
    // going back to its file: for a caller that lists and then runs at once
    // (the command line), whose run takes the catalogue as it was listed.
    // Copies of this catalogue share what it keeps.
    void keepScriptsAsListed();

    // Writes a script under fileNameFor (replacing one of the same file
    // name) whole or not at all; false when the name cannot make a file
    // inside the folder or the write failed, and error (when given) says why.
    bool addScript(const DirectoryScript &script, QString *error = nullptr);
    // Writes the script the add-directory pages make of these values.
    bool addScript(ScriptKind kind, const QString &directoryName, const QString &location,
        const QString &post, QString *error = nullptr);

    // Deletes the script file of a single-script key; false when nothing was
    // deleted.
    bool removeScript(const QString &key);

    // File name a new script of this kind and directory name is stored under:
    // kind prefix, "_", the name and ".xml", lower case, spaces as "_". The
    // name's letters outside ASCII are spelled in ASCII where they can be
    // ("é" as "e") and dropped where not, and the blanks this leaves are
    // tidied; a name with nothing left is "directory".
    static QString newScriptFileName(ScriptKind kind, const QString &directoryName);
    // The file name script is stored under in this folder: newScriptFileName,
    // or, when that file holds another directory and one of the two names is
    // not ASCII, the first of "_2", "_3" ... before ".xml" that is free or
    // holds this directory, so two names that read the same in ASCII never
    // replace each other.
    QString fileNameFor(const DirectoryScript &script) const;

    // Script file names in folder starting with prefix, sorted by name
    // ignoring case (ties in byte order so every run lists them the same way).
    static QStringList scriptFileNames(const QString &folder, const QString &prefix);

    // True for a name that denotes a file directly inside the folder and can
    // be found again through a list key: not empty, not "." or "..", and
    // without "/", "\", ":", "|" or control characters (NUL, line feed ...).
    static bool isSafeFileName(const QString &name);
    // True for a name the lists take for a script: "automatic" or "manual"
    // at its start and ".xml" at its end (case ignored), and isSafeFileName.
    static bool isScriptFileName(const QString &name);

private:
    QString filePath(const QString &fileName) const;

    QString m_folder;
    // The scripts the lists read, by kind and file name, once
    // keepScriptsAsListed was asked for.
    struct ListedScripts
    {
        QHash<QString, DirectoryScript> automatic;
        QHash<QString, DirectoryScript> manual;
        QHash<QString, DirectoryScript> &of(ScriptKind kind)
        {
            return kind == ScriptKind::Manual ? manual : automatic;
        }
    };
    std::shared_ptr<ListedScripts> m_listed;
};

// True when the lower-cased name holds b, l, o and g in this order.
bool isBlogName(const QString &name);
