#pragma once

#include <QString>
#include <QWidget>

class DirectoryListModel;
class QCheckBox;
class QListView;
class QRadioButton;

// A page listing directories with check boxes: the directories to submit to,
// or the scripts to remove. Double-clicking an entry flips its check mark.
class DirectoryListPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirectoryListPage)
public:
    enum class Extras {
        BlogFilter, // a check box "List blog submission directories" below the list
        KindChoice, // automatic or manual scripts, chosen above the list
    };

    DirectoryListPage(const QString &introduction, const QString &listName,
        const QString &accessibleName, Extras extras, QWidget *parent);

    DirectoryListModel *model() const { return m_model; }
    QListView *listView() const { return m_list; }

    bool listsBlogDirectories() const;
    void setListsBlogDirectories(bool on);
    // KindChoice: 0 automatic, 1 manual.
    int chosenKind() const;
    void chooseKind(int kind);

signals:
    // A check mark changed, by the user or by code.
    void checksChanged();
    void blogFilterToggled(bool listsBlogs);
    void kindChosen(int kind);

private:
    DirectoryListModel *m_model = nullptr;
    QListView *m_list = nullptr;
    QCheckBox *m_blogFilter = nullptr;
    QRadioButton *m_kinds[2] = {};
};
