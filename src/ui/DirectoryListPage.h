// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "ui/PageWidget.h"

#include <QString>

class DirectoryListModel;
class QCheckBox;
class QLabel;
class QListView;
class QRadioButton;

// The pages listing directories with check boxes: the directories to submit
// to, or the scripts to remove. Double-clicking an entry flips its check mark.
class DirectoryListPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirectoryListPage)
public:
    enum class Extras {
        BlogFilter, // a check box "List blog submission directories" below the list
        KindChoice, // automatic or manual scripts, chosen above the list
    };

    DirectoryListModel *model() const { return m_model; }
    QListView *listView() const { return m_list; }

    // One line above the list on what it lacks (a feed that could not be
    // read, say); empty hides it.
    void setNote(const QString &note);
    QString note() const;

    bool listsBlogDirectories() const;
    void setListsBlogDirectories(bool on);
    // KindChoice: which scripts the list shows.
    ScriptKind chosenKind() const;
    void chooseKind(ScriptKind kind);

signals:
    // A check mark changed, by the user or by code.
    void checksChanged();
    void blogFilterToggled(bool listsBlogs);
    void kindChosen(ScriptKind kind);

protected:
    DirectoryListPage(const QString &introduction, const QString &listName,
        const QString &accessibleName, Extras extras, QWidget *parent);

private:
    DirectoryListModel *m_model = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_note = nullptr;
    QCheckBox *m_blogFilter = nullptr;
    QRadioButton *m_automaticKind = nullptr;
    QRadioButton *m_manualKind = nullptr;
};
