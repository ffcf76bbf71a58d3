// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The pages that tell the user where things stand: paragraphs, an optional
// result line, and buttons that lead elsewhere.
class MessagePage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessagePage)
protected:
    MessagePage(const QStringList &paragraphs, QWidget *parent);

    // A line whose text the program sets (objectName names it).
    void addResultLine(const QString &objectName, bool bold);
    void setResult(const QString &text);
    QPushButton *addButton(const QString &objectName, const QString &caption);
    // "Return to Main Menu", which starts the wizard over.
    void addMainMenuButton(const QString &objectName);

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_result = nullptr;
    bool m_hasButtons = false;
};
