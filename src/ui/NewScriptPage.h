// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"
#include "ui/PageWidget.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

// The page where the user describes a directory of their own: its name and,
// for an automatic script, how it is told (a ping, an extended ping, a
// WebSub hub, a notification address or IndexNow) and where; for a manual
// one its form address and form data.
class NewScriptPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewScriptPage)
public:
    explicit NewScriptPage(QWidget *parent);

    void setKind(ScriptKind kind);
    QString directoryName() const;
    QString location() const;
    QString postData() const;
    // The automatic script's protocol as chosen.
    Protocol protocol() const;
    void chooseProtocol(Protocol protocol);
    // The location field's label without its colon ("RPC Location").
    QString locationName() const;
    // The script the fields describe, as the catalogue is to write it.
    DirectoryScript script() const;
    void clear();

    QVector<FieldCheck> fieldChecks() const override;

private:
    void showFields();

    ScriptKind m_kind = ScriptKind::Automatic;
    QLabel *m_heading = nullptr;
    QLabel *m_protocolLabel = nullptr;
    QLabel *m_locationLabel = nullptr;
    QLabel *m_postLabel = nullptr;
    QLabel *m_failLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_protocol = nullptr;
    QLineEdit *m_location = nullptr;
    QLineEdit *m_post = nullptr;
    QLineEdit *m_fail = nullptr;
};
