// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/CheckableListView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// One entry of the list, seen as a check box. It holds no widget of its own,
// so the list keeps it registered and drops it when the rows change.
class CheckableEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CheckableEntryAccessible(CheckableListView *view, int row)
        : m_view(view)
        , m_row(row)
    { }

    // False once the view is destroyed or the row is gone from the model. The methods that read
    // the row test this first and give an empty or invalid answer.
    bool isValid() const override { return m_view && index().isValid(); }
    // With no QObject behind it, Qt cannot find or delete this interface through an object; it
    // lives by the id under which the list registers it.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QAccessibleInterface *list = parent();
        return list ? list->window() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return index().data(Qt::DisplayRole).toString();
        case QAccessible::Description:
            return index().data(Qt::ToolTipRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() is in viewport coordinates, while assistive technology expects screen
        // coordinates, so the corner is mapped through the viewport, not the view with its frame.
        const QRect local = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex at = index();
        state.checkable = true;
        state.checked = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        state.focusable = true;
        state.selectable = true;
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(at);
        state.focused = m_view->hasFocus() && m_view->currentIndex() == at;
        // A row scrolled out of sight still exists but is reported invisible: in a viewport 200
        // pixels high, a row whose rectangle starts at y = 300 does not intersect it.
        state.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(at));
        return state;
    }

    // The cast matters because the result is a void pointer: the action interface is the second
    // base, and its address within the object may differ from this.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return { toggleAction() }; }
    void doAction(const QString &name) override
    {
        if (name == toggleAction() && isValid())
            m_view->toggleRow(m_row);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return name == toggleAction() ? QStringList { QStringLiteral("Space") } : QStringList();
    }

private:
    // Looked up anew on each call, never stored, so a reset cannot leave a stale index behind.
    // isValid() relies on the model returning an invalid index for a row it does not have.
    QModelIndex index() const
    {
        QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
        return model ? model->index(m_row, 0, m_view->rootIndex()) : QModelIndex();
    }

    // Becomes null when the view is destroyed, so an entry questioned afterwards does not touch a
    // dead widget.
    QPointer<CheckableListView> m_view;
    int m_row;
};

// The list itself: its entries as check boxes, made on demand. An entry
// stands for a row and reads it afresh on every question, so the entries
// stay right whatever the model does meanwhile; the view tells assistive
// technology of resets and changes itself.
class CheckableListAccessible : public QAccessibleWidget
{
public:
    explicit CheckableListAccessible(CheckableListView *view)
        : QAccessibleWidget(view, QAccessible::List)
    { }
    // The entries have no QObject whose end would remove them, so they are unregistered and
    // deleted here by id. Until then an entry stays registered even if its row has gone.
    ~CheckableListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        const QAbstractItemModel *model = view()->model();
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }
    // Returns the same interface for a row each time, creating it on the first request. The range
    // is checked before the lookup: if five rows shrink to three, child(4) gives null although its
    // entry is still kept, and gives that entry again once the row is back. A row not yet in the
    // hash yields id 0, which is no registered id.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto id = m_entries.value(index))
            return QAccessible::accessibleInterface(id);
        auto *entry = new CheckableEntryAccessible(view(), index);
        m_entries.insert(index, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }
    // Searches just the entries made so far, comparing pointers; an interface that did not come
    // from child() gives -1.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex at = view()->indexAt(local);
        return at.isValid() ? child(at.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    CheckableListView *view() const { return static_cast<CheckableListView *>(widget()); }

    // Row to registered id. Mutable because child() is const in Qt's interface yet has to record
    // what it creates.
    mutable QHash<int, QAccessible::Id> m_entries;
};

// Qt calls this with an object's class names; returning null leaves the object to other factories
// or to a base class name. The string must match the class name in the meta-object, so renaming
// the class means changing it here too.
QAccessibleInterface *checkableListFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CheckableListView") && object && object->isWidgetType())
        return new CheckableListAccessible(static_cast<CheckableListView *>(object));
    return nullptr;
}

} // namespace

CheckableListView::CheckableListView(QWidget *parent)
    : QListView(parent)
{
    // The static initialiser runs once per process, so further views do not install the factory
    // again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(checkableListFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
}

CheckableListView::~CheckableListView() = default;

void CheckableListView::toggleRow(int row)
{
    QAbstractItemModel *list = model();
    if (!list)
        return;
    const QModelIndex at = list->index(row, 0, rootIndex());
    if (!at.isValid() || !(at.flags() & Qt::ItemIsUserCheckable))
        return;
    // Anything other than Checked turns into Checked: PartiallyChecked (1) and a missing state,
    // which reads as 0, both become 2. Going through setData() lets the model refuse the change.
    const bool checked = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    list->setData(at, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
