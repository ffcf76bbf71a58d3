#pragma once

#include <Qt>

// Item data roles of the check-box lists and the log list (QListWidget):
// an entry's key (script file name, or file name + "|" + sub name) and its
// tag (a log row's link). Text colour is the item's foreground brush.
namespace ListRoles {
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
} // namespace ListRoles
