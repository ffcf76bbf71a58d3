// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The page that sets up IndexNow: the key the engines are given, the address
// where the site must serve its key file, and ways to copy the key, save the
// file and check that the site serves it. The key and the check come from
// the work behind the page; the page only shows them.
class IndexNowSetupPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndexNowSetupPage)
public:
    explicit IndexNowSetupPage(QWidget *parent);

    // The feed or site address, in its ASCII form.
    QString address() const;
    // Shows address unless the box already holds one the user typed.
    void offerAddress(const QString &address);
    // Shows key; a non-empty problem says why it cannot be used, and the key
    // is then offered for replacement instead of being used.
    void showKey(const QString &key, const QString &problem);
    QString key() const;
    bool keyUsable() const { return m_keyUsable; }
    // "<scheme>://<host>[:<port>]/<key>.txt" of the address; empty while the
    // address is not a web address or the key cannot be used.
    QString keyFileAddress() const;
    // The one line that tells how the last action went.
    void setStatus(const QString &text);
    QString status() const;

    Buttons buttonsOnEntry() const override { return Buttons::FinishingOrBack; }
    void focusFirstField() override;

signals:
    void copyClicked();
    void saveKeyFileClicked();
    void checkClicked();
    void newKeyClicked();
    // The address changed: a check under way is about another file now.
    void addressEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showKeyFileAddress();

    QLineEdit *m_address = nullptr;
    QLineEdit *m_key = nullptr;
    QLineEdit *m_keyFile = nullptr;
    QLabel *m_keyProblem = nullptr;
    QPushButton *m_newKey = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_check = nullptr;
    QLabel *m_status = nullptr;
    bool m_keyUsable = false;
};
