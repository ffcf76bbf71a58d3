// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Quillmere");
MessageBox::Handler g_messageHandler;
FileDialog::Handler g_fileHandler;
std::function<void(const QUrl &)> g_browserHandler;
} // namespace

namespace MessageBox {

Answer ask(QWidget *parent, const QString &text)
{
    if (g_messageHandler)
        return g_messageHandler(text, true);
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void inform(QWidget *parent, const QString &text)
{
    if (g_messageHandler) {
        g_messageHandler(text, false);
        return;
    }
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

void setTestHandler(Handler handler)
{
    g_messageHandler = std::move(handler);
}

} // namespace MessageBox

namespace FileDialog {

QString saveFileName(QWidget *parent, const QString &filter, const QString &proposedName)
{
    if (g_fileHandler)
        return g_fileHandler(filter, proposedName);
    return QFileDialog::getSaveFileName(parent, QString(), proposedName, filter);
}

void setTestHandler(std::function<QString(const QString &)> handler)
{
    if (!handler) {
        g_fileHandler = {};
        return;
    }
    g_fileHandler = [handler = std::move(handler)](
                        const QString &filter, const QString &) { return handler(filter); };
}

void setTestHandler(Handler handler)
{
    g_fileHandler = std::move(handler);
}

} // namespace FileDialog

namespace UserBrowser {

void open(const QUrl &url)
{
    if (g_browserHandler)
        g_browserHandler(url);
    else
        QDesktopServices::openUrl(url);
}

void setTestHandler(std::function<void(const QUrl &)> handler)
{
    g_browserHandler = std::move(handler);
}

} // namespace UserBrowser
