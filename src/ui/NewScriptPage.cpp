// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/NewScriptPage.h"

#include "http/HttpAddress.h"

#include "submit/DirectoryRequest.h"
#include "ui/FieldValidation.h"
#include "ui/PageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The ways an automatic script can tell its directory, in the order offered.
struct ProtocolChoice
{
    Protocol protocol;
    const char *text;
    const char *locationLabel;
};

const ProtocolChoice kProtocolChoices[] = {
    { Protocol::Ping, QT_TRANSLATE_NOOP("NewScriptPage", "Ping"),
        QT_TRANSLATE_NOOP("NewScriptPage", "RPC Location:") },
    { Protocol::ExtendedPing, QT_TRANSLATE_NOOP("NewScriptPage", "Extended ping"),
        QT_TRANSLATE_NOOP("NewScriptPage", "RPC Location:") },
    { Protocol::WebSub, QT_TRANSLATE_NOOP("NewScriptPage", "WebSub hub"),
        QT_TRANSLATE_NOOP("NewScriptPage", "Hub Location:") },
    { Protocol::Get, QT_TRANSLATE_NOOP("NewScriptPage", "Notification address"),
        QT_TRANSLATE_NOOP("NewScriptPage", "Notification Address:") },
    { Protocol::IndexNow, "IndexNow", QT_TRANSLATE_NOOP("NewScriptPage", "Engine Location:") },
};

} // namespace

NewScriptPage::NewScriptPage(QWidget *parent)
    : PageWidget(parent)
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout,
        tr("Please enter the name of the directory, the location of the "
           "submission script on server of the directory and any other "
           "information."));
    m_heading = PageLayout::addHeading(layout, QString());
    m_heading->setObjectName(QStringLiteral("newScriptHeading"));
    QGridLayout *grid = PageLayout::addGrid(layout);
    grid->setColumnMinimumWidth(0, 100);

    const auto addRow = [grid](int row, QWidget *box, const QString &name, QLabel *&label) {
        box->setObjectName(name);
        if (auto *line = qobject_cast<QLineEdit *>(box))
            PageLayout::selectAllOnFocus(line);
        label = new QLabel;
        label->setObjectName(name + QStringLiteral("Label"));
        label->setBuddy(box);
        PageLayout::keepTextWhole(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    };
    QLabel *nameLabel = nullptr;
    m_name = new QLineEdit;
    m_protocol = new QComboBox;
    m_location = new QLineEdit;
    m_post = new QLineEdit;
    m_fail = new QLineEdit;
    addRow(0, m_name, QStringLiteral("directoryNameBox"), nameLabel);
    addRow(1, m_protocol, QStringLiteral("protocolBox"), m_protocolLabel);
    addRow(2, m_location, QStringLiteral("locationBox"), m_locationLabel);
    addRow(3, m_post, QStringLiteral("postDataBox"), m_postLabel);
    addRow(4, m_fail, QStringLiteral("failTextBox"), m_failLabel);
    nameLabel->setText(tr("Directory Name:"));
    m_protocolLabel->setText(tr("Protocol:"));
    m_postLabel->setText(tr("POST Data:"));
    m_failLabel->setText(tr("Failure Text:"));
    m_name->setAccessibleName(tr("Directory Name"));
    m_protocol->setAccessibleName(tr("Protocol"));
    m_post->setAccessibleName(tr("POST Data"));
    m_fail->setAccessibleName(tr("Failure Text"));
    m_fail->setToolTip(tr("A text whose presence in the reply means the directory "
                          "did not take the feed (optional)"));
    for (const ProtocolChoice &choice : kProtocolChoices)
        m_protocol->addItem(tr(choice.text), int(choice.protocol));
    connect(m_protocol, &QComboBox::currentIndexChanged, this, [this] { showFields(); });
    layout->addStretch(1);
    showFields();
}

void NewScriptPage::setKind(ScriptKind kind)
{
    m_kind = kind;
    m_heading->setText(kind == ScriptKind::Manual ? tr("Manual Submission Script Setup")
                                                  : tr("Automatic Submission Script Setup"));
    showFields();
}

void NewScriptPage::showFields()
{
    const bool manual = m_kind == ScriptKind::Manual;
    QString locationLabel = tr("Form Location:");
    if (!manual) {
        for (const ProtocolChoice &choice : kProtocolChoices) {
            if (choice.protocol == protocol())
                locationLabel = tr(choice.locationLabel);
        }
    }
    m_locationLabel->setText(locationLabel);
    m_location->setAccessibleName(locationName());
    m_protocolLabel->setVisible(!manual);
    m_protocol->setVisible(!manual);
    m_postLabel->setVisible(manual);
    m_post->setVisible(manual);
    const bool failText = !manual && protocol() == Protocol::Get;
    m_failLabel->setVisible(failText);
    m_fail->setVisible(failText);
}

QString NewScriptPage::directoryName() const
{
    return m_name->text();
}

QString NewScriptPage::location() const
{
    // Written to the script, and sent, in its ASCII form.
    return HttpAddress::asciiForm(m_location->text());
}

QString NewScriptPage::postData() const
{
    return m_post->text();
}

Protocol NewScriptPage::protocol() const
{
    return Protocol(m_protocol->currentData().toInt());
}

void NewScriptPage::chooseProtocol(Protocol protocol)
{
    const int at = m_protocol->findData(int(protocol));
    if (at >= 0)
        m_protocol->setCurrentIndex(at);
}

QString NewScriptPage::locationName() const
{
    return labelName(m_locationLabel->text());
}

DirectoryScript NewScriptPage::script() const
{
    DirectoryScript script
        = DirectoryScript::created(m_kind, directoryName(), location(), postData());
    if (m_kind == ScriptKind::Manual)
        return script;
    switch (protocol()) {
    case Protocol::WebSub:
        // The form as well as the name, so a program that reads no
        // <protocol> still publishes to the hub.
        script.protocolText = protocolName(Protocol::WebSub);
        script.post = webSubPublishForm();
        break;
    case Protocol::Get:
        script.protocolText = protocolName(Protocol::Get);
        if (!m_fail->text().isEmpty())
            script.failTexts = QStringList { m_fail->text() };
        break;
    case Protocol::ExtendedPing:
    case Protocol::IndexNow:
        // The location is all they need; the feed, its pages and the key
        // come with each run.
        script.protocolText = protocolName(protocol());
        break;
    case Protocol::Ping:
    case Protocol::Form:
    case Protocol::Unknown:
        // A ping script is written as it always was, so every version reads it.
        break;
    }
    return script;
}

void NewScriptPage::clear()
{
    m_name->clear();
    m_location->clear();
    m_post->clear();
    m_fail->clear();
    m_protocol->setCurrentIndex(0);
}

QVector<FieldCheck> NewScriptPage::fieldChecks() const
{
    // The form data of a manual script and the failure text may stay empty.
    QVector<FieldCheck> checks { { directoryName(), tr("- Directory Name"), {}, {} },
        webAddressCheck(location(), locationName()) };
    // Without {url} a notification address cannot say which feed changed.
    if (m_kind == ScriptKind::Automatic && protocol() == Protocol::Get)
        checks.append({ location(), {}, { QStringLiteral("*{url}*") },
            tr("- %1 must hold {url}").arg(locationName()) });
    return checks;
}
