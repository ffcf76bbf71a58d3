// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

QString folder(const QString &programFolder)
{
    const QString installed
        = QDir::cleanPath(programFolder + QLatin1Char('/') + QLatin1String(InstalledFolder));
    if (QFileInfo(installed).isDir())
        return installed;
    return programFolder + QStringLiteral("/translations");
}

QString install(const QStringList &names, const QString &from)
{
    if (names.isEmpty())
        return {};
    const QString ours = from.isEmpty() ? folder(QCoreApplication::applicationDirPath()) : from;
    // The first name decides the language; the others follow it, so one
    // program never mixes two languages.
    auto *first = new QTranslator(QCoreApplication::instance());
    if (!first->load(QLocale(), names.first(), QStringLiteral("_"), ours)) {
        delete first;
        return {};
    }
    QCoreApplication::installTranslator(first);
    const QString language = first->language().section(QLatin1Char('_'), 0, 0);
    const QLocale chosen(first->language());

    for (const QString &name : names.mid(1)) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(chosen, name, QStringLiteral("_"), ours))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(chosen, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}

} // namespace Translations
