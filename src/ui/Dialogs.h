// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

// The few places where the program meets the user's desktop or ends itself.
// Each shows the real thing unless a test has installed a handler.
namespace MessageBox {
enum class Answer { Ok, Yes, No };
// Yes/No question, warning icon, Yes the default, caption "Quillmere".
Answer ask(QWidget *parent, const QString &text);
// Notice with an OK button and the warning (exclamation) icon, caption "Quillmere".
void inform(QWidget *parent, const QString &text);
// question is true for ask(), false for inform(); the handler's answer is returned by ask().
using Handler = std::function<Answer(const QString &text, bool question)>;
void setTestHandler(Handler handler);
} // namespace MessageBox

namespace FileDialog {
// Save dialog; filter is a Qt filter string, proposedName the file name it
// starts with (none when empty). Empty when the user cancels.
QString saveFileName(QWidget *parent, const QString &filter, const QString &proposedName = {});
void setTestHandler(std::function<QString(const QString &filter)> handler);
using Handler = std::function<QString(const QString &filter, const QString &proposedName)>;
void setTestHandler(Handler handler);
} // namespace FileDialog

namespace UserBrowser {
// Hands url (a web address or a stored page) to the user's own browser.
void open(const QUrl &url);
void setTestHandler(std::function<void(const QUrl &url)> handler);
} // namespace UserBrowser
