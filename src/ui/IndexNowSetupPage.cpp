// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/IndexNowSetupPage.h"

#include "http/HttpAddress.h"
#include "submit/IndexNowKey.h"
#include "ui/FieldValidation.h"
#include "ui/PageLayout.h"
#include "ui/WrappedLabel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IndexNowSetupPage::IndexNowSetupPage(QWidget *parent)
    : PageWidget(parent)
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout,
        tr("IndexNow tells search engines at once which pages of your site are new. "
           "An engine takes them only from a site that serves the key below in a "
           "file at the address shown: publish that file on your site, then check "
           "it here."));
    QGridLayout *grid = PageLayout::addGrid(layout);

    const auto addRow = [grid](int row, QLineEdit *box, const QString &name, const QString &label) {
        box->setObjectName(name);
        QLabel *caption = PageLayout::fieldLabel(label, box);
        caption->setObjectName(name + QStringLiteral("Label"));
        box->setAccessibleName(labelName(label).remove(QLatin1Char('&')));
        PageLayout::keepTextWhole(caption);
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
    };
    m_address = new QLineEdit;
    m_key = new QLineEdit;
    m_keyFile = new QLineEdit;
    addRow(0, m_address, QStringLiteral("indexNowAddressBox"), tr("Feed or Site &Address:"));
    addRow(1, m_key, QStringLiteral("indexNowKeyBox"), tr("&Key:"));
    addRow(2, m_keyFile, QStringLiteral("keyFileAddressBox"), tr("Key F&ile:"));
    PageLayout::selectAllOnFocus(m_address);
    // Shown to be copied, never typed: a key typed by hand is one the site
    // does not serve yet.
    for (QLineEdit *shown : { m_key, m_keyFile }) {
        shown->setReadOnly(true);
        PageLayout::selectAllOnFocus(shown);
    }
    m_address->installEventFilter(this);

    m_keyProblem = new WrappedLabel;
    m_keyProblem->setObjectName(QStringLiteral("keyProblemLabel"));
    m_keyProblem->setTextFormat(Qt::PlainText);
    m_newKey = new QPushButton(tr("Make a Ne&w Key"));
    m_newKey->setObjectName(QStringLiteral("newKeyButton"));
    auto *problemRow = new QHBoxLayout;
    problemRow->addWidget(m_keyProblem, 1);
    problemRow->addWidget(m_newKey);
    layout->addLayout(problemRow);

    m_copy = new QPushButton(tr("C&opy"));
    m_copy->setObjectName(QStringLiteral("copyKeyButton"));
    m_save = new QPushButton(tr("&Save key file\u2026"));
    m_save->setObjectName(QStringLiteral("saveKeyFileButton"));
    m_check = new QPushButton(tr("Check &now"));
    m_check->setObjectName(QStringLiteral("checkKeyFileButton"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : { m_copy, m_save, m_check }) {
        button->setMinimumSize(81, 25);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_status = new WrappedLabel;
    m_status->setObjectName(QStringLiteral("keyFileStatusLabel"));
    // Addresses and reasons come from the site and the network: shown as text.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
    layout->addStretch(1);

    connect(m_address, &QLineEdit::textChanged, this, [this] {
        showKeyFileAddress();
        setStatus({});
        emit addressEdited();
    });
    connect(m_copy, &QPushButton::clicked, this, &IndexNowSetupPage::copyClicked);
    connect(m_save, &QPushButton::clicked, this, &IndexNowSetupPage::saveKeyFileClicked);
    connect(m_check, &QPushButton::clicked, this, &IndexNowSetupPage::checkClicked);
    connect(m_newKey, &QPushButton::clicked, this, &IndexNowSetupPage::newKeyClicked);
    showKey({}, {});
}

QString IndexNowSetupPage::address() const
{
    // Checked and fetched in its ASCII form, as every other address.
    return HttpAddress::asciiForm(m_address->text().trimmed());
}

void IndexNowSetupPage::offerAddress(const QString &address)
{
    if (!m_address->text().isEmpty())
        return;
    m_address->setText(address);
}

void IndexNowSetupPage::showKey(const QString &key, const QString &problem)
{
    m_keyUsable = !key.isEmpty() && problem.isEmpty();
    m_key->setText(key);
    m_key->setCursorPosition(0);
    m_keyProblem->setText(
        problem.isEmpty() ? QString() : tr("The stored key cannot be used: %1.").arg(problem));
    m_keyProblem->setVisible(!problem.isEmpty());
    m_newKey->setVisible(!problem.isEmpty());
    m_copy->setEnabled(m_keyUsable);
    m_save->setEnabled(m_keyUsable);
    showKeyFileAddress();
}

QString IndexNowSetupPage::key() const
{
    return m_key->text();
}

QString IndexNowSetupPage::keyFileAddress() const
{
    return m_keyFile->text();
}

void IndexNowSetupPage::showKeyFileAddress()
{
    const bool webAddress = !m_address->text().trimmed().isEmpty()
        && fieldProblems({ webAddressCheck(m_address->text().trimmed(), QString()) }).isEmpty();
    m_keyFile->setText(
        m_keyUsable && webAddress ? IndexNowKey::fileAddress(address(), key()) : QString());
    m_keyFile->setCursorPosition(0);
    m_keyFile->setPlaceholderText(
        m_keyUsable && !webAddress ? tr("Enter the address of your feed or site") : QString());
    m_check->setEnabled(!m_keyFile->text().isEmpty());
}

void IndexNowSetupPage::setStatus(const QString &text)
{
    m_status->setText(text);
}

QString IndexNowSetupPage::status() const
{
    return m_status->text();
}

void IndexNowSetupPage::focusFirstField()
{
    m_address->setFocus();
}

bool IndexNowSetupPage::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the address checks it; passed on, it would press Finish.
    if (watched == m_address && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_check->isEnabled())
                m_check->click();
            return true;
        }
    }
    return PageWidget::eventFilter(watched, event);
}
