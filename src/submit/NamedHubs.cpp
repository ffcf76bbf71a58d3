// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/NamedHubs.h"

#include "http/HttpAddress.h"
#include "submit/DirectoryRequest.h"

namespace {
const QString kKeyPrefix = QStringLiteral("websub-hub:");
} // namespace

namespace NamedHubs {

QStringList usable(const QStringList &hubs)
{
    QStringList kept;
    for (const QString &hub : hubs) {
        QString problem;
        const QString address = HttpAddress::asciiForm(hub.trimmed(), &problem);
        const bool web = address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        if (!problem.isEmpty() || !web || HttpAddress::parse(address).host.isEmpty())
            continue;
        if (!isNamed(kept, address))
            kept.append(address);
    }
    return kept;
}

bool sameHub(const QString &a, const QString &b)
{
    const HttpAddress first = HttpAddress::parse(a);
    const HttpAddress second = HttpAddress::parse(b);
    return first.valid && second.valid && first.secure == second.secure
        && first.host.compare(second.host, Qt::CaseInsensitive) == 0 && first.port == second.port
        && first.path == second.path;
}

bool isNamed(const QStringList &hubs, const QString &location)
{
    for (const QString &hub : hubs) {
        if (sameHub(hub, location))
            return true;
    }
    return false;
}

QString entryKey(const QString &hub)
{
    return kKeyPrefix + hub;
}

bool isEntryKey(const QString &key)
{
    return key.startsWith(kKeyPrefix);
}

DirectoryScript script(const QString &key)
{
    const QString hub = key.mid(kKeyPrefix.size());
    DirectoryScript script;
    script.kind = ScriptKind::Automatic;
    script.hasScriptElement = true;
    script.hasOwnElements = true;
    script.name = QStringLiteral("WebSub hub named by your feed: ") + HttpAddress::parse(hub).host;
    script.location = hub;
    script.protocolText = protocolName(Protocol::WebSub);
    script.post = webSubPublishForm();
    return script;
}

QVector<ScriptEntry> withNamedHubs(
    const QVector<ScriptEntry> &entries, const ScriptCatalogue &catalogue, const QStringList &hubs)
{
    QStringList catalogued;
    for (const ScriptEntry &entry : entries) {
        if (entry.protocol == Protocol::WebSub && !isEntryKey(entry.key))
            catalogued.append(catalogue.script(entry.key, ScriptKind::Automatic).location);
    }
    QVector<ScriptEntry> listed;
    for (const QString &hub : hubs) {
        if (isNamed(catalogued, hub))
            continue;
        ScriptEntry entry;
        entry.key = entryKey(hub);
        entry.text = script(entry.key).name;
        entry.checked = true;
        entry.protocol = Protocol::WebSub;
        entry.protocolShownName = protocolName(Protocol::WebSub);
        listed.append(entry);
    }
    for (const ScriptEntry &entry : entries) {
        if (!isEntryKey(entry.key))
            listed.append(entry);
    }
    return listed;
}

bool needsFeed(const ScriptEntry &entry)
{
    return entry.protocol == Protocol::WebSub || entry.protocol == Protocol::IndexNow;
}

QVector<ScriptEntry> withoutFeed(QVector<ScriptEntry> entries, const TranslatableText &reason)
{
    for (ScriptEntry &entry : entries) {
        if (!needsFeed(entry) || !entry.cannotRunReason.isEmpty())
            continue;
        entry.checked = false;
        entry.cannotRunReason = reason;
    }
    return entries;
}

} // namespace NamedHubs
