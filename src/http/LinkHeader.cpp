// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/LinkHeader.h"

#include <QStringView>

namespace LinkHeader {

namespace {

constexpr qsizetype kMaxTargets = 16;

// The value of the "rel" parameter in the parameters after one link's ">",
// up to the "," that starts the next link (outside quotes); end is moved
// past that ",".
QString relationOf(QStringView value, qsizetype &at)
{
    QString rel;
    while (at < value.size()) {
        // One parameter: name [= value], up to ";" or ",".
        while (at < value.size() && (value.at(at) == u';' || value.at(at).isSpace()))
            ++at;
        if (at >= value.size())
            break;
        if (value.at(at) == u',') {
            ++at;
            break;
        }
        const qsizetype nameStart = at;
        while (at < value.size() && value.at(at) != u'=' && value.at(at) != u';'
            && value.at(at) != u',')
            ++at;
        const QStringView name = value.sliced(nameStart, at - nameStart).trimmed();
        QString parameter;
        if (at < value.size() && value.at(at) == u'=') {
            ++at;
            while (at < value.size() && value.at(at).isSpace())
                ++at;
            if (at < value.size() && value.at(at) == u'"') {
                const qsizetype close = value.indexOf(u'"', at + 1);
                const qsizetype end = close < 0 ? value.size() : close;
                parameter = value.sliced(at + 1, end - at - 1).toString();
                at = close < 0 ? value.size() : close + 1;
            } else {
                const qsizetype start = at;
                while (at < value.size() && value.at(at) != u';' && value.at(at) != u',')
                    ++at;
                parameter = value.sliced(start, at - start).trimmed().toString();
            }
        }
        if (name.compare(u"rel", Qt::CaseInsensitive) == 0 && rel.isNull())
            rel = parameter;
    }
    return rel;
}

} // namespace

QStringList targets(const QStringList &values, const QString &rel)
{
    QStringList found;
    for (const QString &text : values) {
        const QStringView value(text);
        qsizetype at = 0;
        while (at < value.size()) {
            const qsizetype open = value.indexOf(u'<', at);
            if (open < 0)
                break;
            const qsizetype close = value.indexOf(u'>', open + 1);
            if (close < 0)
                break;
            const QString target = value.sliced(open + 1, close - open - 1).trimmed().toString();
            at = close + 1;
            const QString relations = relationOf(value, at);
            const QStringList types = relations.toLower().split(u' ', Qt::SkipEmptyParts);
            if (types.contains(rel.toLower()) && !target.isEmpty() && !found.contains(target))
                found.append(target);
            // Links are a handful; a header listing thousands is not read on.
            if (found.size() >= kMaxTargets)
                return found;
        }
    }
    return found;
}

} // namespace LinkHeader
