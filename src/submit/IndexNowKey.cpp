// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/IndexNowKey.h"

#include "http/HttpAddress.h"

#include <QRandomGenerator>

namespace IndexNowKey {

QString problem(const QString &key)
{
    return problemText(key).english();
}

TranslatableText problemText(const QString &key)
{
    if (key.isEmpty())
        return TranslatableText(
            "IndexNowKey", QT_TRANSLATE_NOOP("IndexNowKey", "no IndexNow key is set"));
    if (key.size() < MinLength || key.size() > MaxLength)
        return TranslatableText("IndexNowKey",
            QT_TRANSLATE_NOOP("IndexNowKey", "an IndexNow key is %1 to %2 characters long, not %3"),
            { QString::number(MinLength), QString::number(MaxLength),
                QString::number(key.size()) });
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')
            || (u >= '0' && u <= '9') || u == '-';
        if (!allowed)
            return TranslatableText("IndexNowKey",
                QT_TRANSLATE_NOOP(
                    "IndexNowKey", "an IndexNow key holds only a-z, A-Z, 0-9 and \"-\""));
    }
    return {};
}

QString make()
{
    QString key;
    key.reserve(32);
    for (int i = 0; i < 4; ++i)
        key += QStringLiteral("%1").arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return key;
}

QString fileAddress(const QString &address, const QString &key)
{
    const HttpAddress parts = HttpAddress::parse(address);
    if (!parts.valid || parts.host.isEmpty())
        return {};
    const int ownPort = parts.secure ? HttpAddress::DefaultSecurePort : HttpAddress::DefaultPort;
    // Host names ignore case; an IPv6 literal goes back into its brackets.
    const QString name = parts.host.toLower();
    const QString host
        = name.contains(QLatin1Char(':')) ? QLatin1Char('[') + name + QLatin1Char(']') : name;
    QString text = (parts.secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host;
    if (parts.port > 0 && parts.port != ownPort)
        text += QLatin1Char(':') + QString::number(parts.port);
    return text + QLatin1Char('/') + key + QStringLiteral(".txt");
}

} // namespace IndexNowKey
