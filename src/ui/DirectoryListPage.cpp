// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DirectoryListPage.h"

#include "ui/CheckableListView.h"
#include "ui/DirectoryListModel.h"
#include "ui/PageLayout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

DirectoryListPage::DirectoryListPage(const QString &introduction, const QString &listName,
    const QString &accessibleName, Extras extras, QWidget *parent)
    : PageWidget(parent)
    , m_model(new DirectoryListModel(this))
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout, introduction);

    if (extras == Extras::KindChoice) {
        auto *row = new QHBoxLayout;
        m_automaticKind = new QRadioButton(tr("&Automatic Submission Scripts"));
        m_manualKind = new QRadioButton(tr("&Manual Submission Scripts"));
        m_automaticKind->setObjectName(QStringLiteral("automaticScriptsOption"));
        m_manualKind->setObjectName(QStringLiteral("manualScriptsOption"));
        const auto addKind = [this, row](QRadioButton *option, ScriptKind kind) {
            PageLayout::keepTextWhole(option);
            row->addWidget(option);
            connect(option, &QRadioButton::toggled, this, [this, kind](bool on) {
                if (on)
                    emit kindChosen(kind);
            });
        };
        addKind(m_automaticKind, ScriptKind::Automatic);
        addKind(m_manualKind, ScriptKind::Manual);
        row->addStretch(1);
        m_automaticKind->setChecked(true);
        layout->addLayout(row);
    }

    m_note = PageLayout::addText(layout, QString());
    m_note->setObjectName(listName + QStringLiteral("Note"));
    m_note->hide();

    m_list = new CheckableListView;
    m_list->setObjectName(listName);
    m_list->setAccessibleName(accessibleName);
    m_list->setIconSize(QSize(16, 16));
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setModel(m_model);
    layout->addWidget(m_list, 1);

    if (extras == Extras::BlogFilter) {
        m_blogFilter = new QCheckBox(tr("&List blog submission directories"));
        m_blogFilter->setObjectName(QStringLiteral("blogDirectoriesCheck"));
        PageLayout::keepTextWhole(m_blogFilter);
        m_blogFilter->setChecked(true);
        layout->addWidget(m_blogFilter);
        connect(m_blogFilter, &QCheckBox::toggled, this, &DirectoryListPage::blogFilterToggled);
    }

    // Only check-mark changes count: a run colouring covered entries does not.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
            if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                emit checksChanged();
        });
    connect(m_model, &QAbstractItemModel::modelReset, this, &DirectoryListPage::checksChanged);
    connect(m_list, &QListView::doubleClicked, this, [this] {
        const QModelIndex current = m_list->currentIndex();
        if (current.isValid() && m_list->selectionModel()->isSelected(current))
            m_model->toggleChecked(current.row());
        else
            emit checksChanged();
    });
}

void DirectoryListPage::setNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString DirectoryListPage::note() const
{
    return m_note->text();
}

bool DirectoryListPage::listsBlogDirectories() const
{
    return !m_blogFilter || m_blogFilter->isChecked();
}

void DirectoryListPage::setListsBlogDirectories(bool on)
{
    if (m_blogFilter)
        m_blogFilter->setChecked(on);
}

ScriptKind DirectoryListPage::chosenKind() const
{
    return m_manualKind && m_manualKind->isChecked() ? ScriptKind::Manual : ScriptKind::Automatic;
}

void DirectoryListPage::chooseKind(ScriptKind kind)
{
    if (m_automaticKind)
        (kind == ScriptKind::Manual ? m_manualKind : m_automaticKind)->setChecked(true);
}
