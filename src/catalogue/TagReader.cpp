#include "catalogue/TagReader.h"

#include <QStringList>

#include <cstring>

namespace {

// Removes [from, to) from text. Qt drops a prefix of a string without moving
// the rest, so when the text before the cut is the shorter part it is moved
// up and dropped instead: walking thousands of elements from the front of a
// large buffer stays linear.
void cutOut(QString &text, qsizetype from, qsizetype to)
{
    const qsizetype tail = text.size() - to;
    if (from > 0 && from < tail) {
        QChar *data = text.data();
        std::memmove(static_cast<void *>(data + (to - from)), static_cast<const void *>(data),
            size_t(from) * sizeof(QChar));
        text.remove(0, to - from);
    } else {
        text.remove(from, to - from);
    }
}

} // namespace

QString TagReader::extractElement(const QString &tag, bool removeFound, qsizetype &position,
    const QString &identifier)
{
    // An empty tag name names nothing.
    if (tag.isEmpty())
        return {};

    const QString ident
        = identifier.isEmpty() ? QString() : QLatin1Char('{') + identifier + QLatin1Char('}');
    const QString plain = QLatin1Char('<') + tag + QLatin1Char('>');

    const QString plainTag = plain + ident;
    qsizetype open = -1;
    if (!plainKnownAbsent(plainTag)) {
        open = buffer.indexOf(plainTag, position);
        if (open < 0 && position == 0) {
            m_absentTag = plainTag;
            m_absentIn = buffer;
        }
    }
    qsizetype openEnd = -1;
    if (open >= 0) {
        openEnd = open + plain.size();
    } else {
        open = buffer.indexOf(QLatin1Char('<') + tag + QLatin1Char(' '), position);
        if (open < 0)
            return {};
        const qsizetype gt = buffer.indexOf(QLatin1Char('>'), open + tag.size() + 2);
        // An opening tag that never ends is treated as no element at all.
        if (gt < 0)
            return {};
        openEnd = gt + 1;
    }

    // The closing tag is looked for after the opening tag, so an attribute
    // that holds a closing tag cannot give a negative value.
    const QString closePrefix = QStringLiteral("</") + tag;
    qsizetype close = buffer.indexOf(closePrefix + QLatin1Char('>'), openEnd);
    qsizetype closeEnd = -1;
    if (close >= 0) {
        closeEnd = close + closePrefix.size() + 1;
    } else {
        close = buffer.indexOf(closePrefix + QLatin1Char(' '), openEnd);
        if (close >= 0) {
            const qsizetype gt = buffer.indexOf(QLatin1Char('>'), close + closePrefix.size() + 1);
            closeEnd = gt >= 0 ? gt + 1 : buffer.size();
        }
    }
    if (close < 0) {
        close = buffer.size();
        closeEnd = buffer.size();
    }

    QString value = buffer.mid(openEnd, close - openEnd);
    if (removeFound) {
        const bool keepMemo = plainKnownAbsent(m_absentTag);
        m_absentIn.clear(); // so the cut does not copy the shared buffer
        cutOut(buffer, open, closeEnd);
        // Only the join of the two remaining parts can form a new tag.
        if (keepMemo) {
            const qsizetype reach = m_absentTag.size() - 1;
            const qsizetype from = qMax<qsizetype>(0, open - reach);
            const qsizetype to = qMin(buffer.size(), open + reach);
            if (QStringView(buffer).mid(from, to - from).indexOf(m_absentTag) < 0)
                m_absentIn = buffer;
        }
    }
    if (!ident.isEmpty())
        value.remove(0, ident.size());
    position = closeEnd;
    return value;
}

bool TagReader::plainKnownAbsent(const QString &tag) const
{
    return !m_absentTag.isEmpty() && tag == m_absentTag && buffer.isSharedWith(m_absentIn)
        && buffer.constData() == m_absentIn.constData() && buffer.size() == m_absentIn.size();
}

QString TagReader::value(const QString &path, const QString &identifier)
{
    return find(path, false, identifier);
}

QString TagReader::takeValue(const QString &path)
{
    return find(path, true, QString());
}

QString TagReader::find(const QString &path, bool removeFound, const QString &identifier)
{
    qsizetype position = 0;
    if (!path.contains(QLatin1Char('\\')))
        return extractElement(path, removeFound, position, identifier);

    const QStringList names = path.split(QLatin1Char('\\'));
    TagReader level;
    level.buffer = buffer;
    QString found = level.extractElement(names.first(), removeFound, position, identifier);
    buffer = level.buffer;
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (found.isEmpty())
            return {};
        TagReader inner;
        inner.buffer = found;
        position = 0;
        found = inner.extractElement(names.at(i), removeFound, position, QString());
    }
    return found;
}
