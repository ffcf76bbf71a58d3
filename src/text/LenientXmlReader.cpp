// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/LenientXmlReader.h"

#include "text/XmlTextDecoding.h"

namespace {

constexpr qsizetype kMaxDeclarations = 16;

const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isNameCharacter(QChar c)
{
    return !isSpace(c) && c != u'>' && c != u'/' && c != u'=' && c != u'<' && c != u'"'
        && c != u'\'';
}

QStringView prefixOf(QStringView qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(u':');
    return colon < 0 ? QStringView() : qualifiedName.first(colon);
}

QStringView localOf(QStringView qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(u':');
    return colon < 0 ? qualifiedName : qualifiedName.sliced(colon + 1);
}

} // namespace

LenientXmlReader::LenientXmlReader(QStringView text)
    : LenientXmlReader(text, Options())
{ }

LenientXmlReader::LenientXmlReader(QStringView text, const Options &options)
    : m_input(text)
    , m_options(options)
{ }

LenientXmlReader::Token LenientXmlReader::readNext()
{
    while (m_nextPending >= m_pending.size()) {
        m_pending.clear();
        m_nextPending = 0;
        readPiece();
    }
    m_current = std::move(m_pending[m_nextPending++]);
    return m_current.token;
}

QString LenientXmlReader::attribute(QStringView name) const
{
    for (const Attribute &attribute : m_current.attributes) {
        if (localOf(attribute.qualifiedName) == name && prefixOf(attribute.qualifiedName).isEmpty())
            return attribute.value;
    }
    return {};
}

void LenientXmlReader::readPiece()
{
    if (m_at >= m_input.size()) {
        while (!m_open.isEmpty())
            closeTop();
        m_pending.append(Pending());
        return;
    }
    if (m_input.at(m_at) == u'<')
        readTag();
    else
        readText();
}

void LenientXmlReader::readText()
{
    // A "<" that opens no tag ("a < b") is text; the next one is looked for
    // from after it, so no character is passed over twice.
    qsizetype end = m_at;
    for (;;) {
        end = m_input.indexOf(u'<', end);
        if (end < 0) {
            end = m_input.size();
            break;
        }
        const QChar next = end + 1 < m_input.size() ? m_input.at(end + 1) : QChar();
        if (next.isLetter() || next == u'/' || next == u'!' || next == u'?' || next == u'_')
            break;
        ++end;
    }
    Pending text;
    text.token = Token::Characters;
    text.text = decoded(m_input.sliced(m_at, end - m_at));
    m_at = end;
    m_pending.append(std::move(text));
}

void LenientXmlReader::readTag()
{
    const QStringView rest = m_input.sliced(m_at);
    const auto skipPast = [this](QStringView close, qsizetype from) {
        const qsizetype end = m_input.indexOf(close, from);
        m_at = end < 0 ? m_input.size() : end + close.size();
    };
    if (rest.startsWith(u"<!--")) {
        skipPast(u"-->", m_at + 4);
        return;
    }
    if (rest.startsWith(u"<![CDATA[")) {
        const qsizetype start = m_at + 9;
        const qsizetype end = m_input.indexOf(u"]]>", start);
        Pending text;
        text.token = Token::Characters;
        text.text = m_input.sliced(start, (end < 0 ? m_input.size() : end) - start).toString();
        m_at = end < 0 ? m_input.size() : end + 3;
        m_pending.append(std::move(text));
        return;
    }
    if (rest.startsWith(u"<?")) {
        skipPast(u"?>", m_at + 2);
        return;
    }
    if (rest.startsWith(u"<!")) {
        // A document type with an internal subset holds ">" inside "[...]".
        const qsizetype bracket = m_input.indexOf(u'[', m_at);
        const qsizetype close = m_input.indexOf(u'>', m_at);
        if (bracket >= 0 && (close < 0 || bracket < close))
            skipPast(u"]>", bracket);
        else
            skipPast(u">", m_at + 2);
        return;
    }
    qsizetype at = m_at + 1;
    const bool closing = at < m_input.size() && m_input.at(at) == u'/';
    if (closing)
        ++at;
    const qsizetype nameStart = at;
    while (at < m_input.size() && isNameCharacter(m_input.at(at)))
        ++at;
    const QStringView qualifiedName = m_input.sliced(nameStart, at - nameStart);
    if (closing) {
        const qsizetype end = m_input.indexOf(u'>', at);
        m_at = end < 0 ? m_input.size() : end + 1;
        endElement(qualifiedName);
        return;
    }
    QVector<Attribute> attributes = readAttributes(at);
    bool selfClosing = false;
    if (at < m_input.size() && m_input.at(at) == u'/') {
        selfClosing = true;
        ++at;
    }
    // A tag whose ">" is missing ends where the input does.
    while (at < m_input.size() && m_input.at(at) != u'>')
        ++at;
    m_at = qMin(at + 1, m_input.size());
    startElement(qualifiedName, std::move(attributes), selfClosing);
}

QVector<LenientXmlReader::Attribute> LenientXmlReader::readAttributes(qsizetype &at)
{
    QVector<Attribute> attributes;
    for (;;) {
        while (at < m_input.size() && isSpace(m_input.at(at)))
            ++at;
        if (at >= m_input.size() || m_input.at(at) == u'>' || m_input.at(at) == u'/'
            || m_input.at(at) == u'<')
            return attributes;
        const qsizetype nameStart = at;
        while (at < m_input.size() && isNameCharacter(m_input.at(at)))
            ++at;
        if (at == nameStart) {
            // A stray quote or "=": step over it.
            ++at;
            continue;
        }
        Attribute attribute;
        attribute.qualifiedName = normalName(m_input.sliced(nameStart, at - nameStart));
        while (at < m_input.size() && isSpace(m_input.at(at)))
            ++at;
        if (at < m_input.size() && m_input.at(at) == u'=') {
            ++at;
            while (at < m_input.size() && isSpace(m_input.at(at)))
                ++at;
            if (at < m_input.size() && (m_input.at(at) == u'"' || m_input.at(at) == u'\'')) {
                const QChar quote = m_input.at(at);
                const qsizetype close = m_input.indexOf(quote, at + 1);
                const qsizetype end = close < 0 ? m_input.size() : close;
                attribute.value = decoded(m_input.sliced(at + 1, end - at - 1));
                at = close < 0 ? m_input.size() : close + 1;
            } else {
                const qsizetype valueStart = at;
                while (at < m_input.size() && !isSpace(m_input.at(at)) && m_input.at(at) != u'>')
                    ++at;
                attribute.value = decoded(m_input.sliced(valueStart, at - valueStart));
            }
        }
        attributes.append(std::move(attribute));
    }
}

void LenientXmlReader::startElement(
    QStringView qualifiedName, QVector<Attribute> attributes, bool selfClosing)
{
    OpenElement element;
    element.qualifiedName = normalName(qualifiedName);
    for (const Attribute &attribute : attributes) {
        // Looking a prefix up walks every declaration in scope; a handful per
        // element is what documents use, and a cap keeps a hostile one linear.
        if (element.declarations.size() >= 2 * kMaxDeclarations)
            break;
        if (attribute.qualifiedName == QLatin1String("xmlns"))
            element.declarations << QString() << attribute.value;
        else if (attribute.qualifiedName.startsWith(QLatin1String("xmlns:")))
            element.declarations << attribute.qualifiedName.mid(6) << attribute.value;
    }
    const QStringView startedName = localOf(element.qualifiedName);
    const bool endsText = prefixOf(element.qualifiedName).isEmpty()
        && (m_options.textOnlyElements.contains(startedName)
            || m_options.sectionElements.contains(startedName));
    if (endsText) {
        // The text element left open may hold stray markup ("<br>") by now.
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            const OpenElement &open = m_open.at(i);
            if (open.namespaceUri.isEmpty() && m_options.textOnlyElements.contains(open.name)) {
                while (m_open.size() > i)
                    closeTop();
                break;
            }
        }
    }

    // Past the deepest nesting kept, an element is read as if it were not
    // there: its text still counts, its tags do not.
    if (m_open.size() >= MaxDepth)
        return;
    m_open.append(element);
    OpenElement &opened = m_open.last();
    opened.name = localOf(opened.qualifiedName).toString();
    opened.namespaceUri = m_options.html ? QString() : namespaceOf(prefixOf(opened.qualifiedName));

    Pending start;
    start.token = Token::StartElement;
    start.namespaceUri = opened.namespaceUri;
    start.name = opened.name;
    start.attributes = std::move(attributes);
    m_pending.append(std::move(start));
    if (selfClosing)
        closeTop();
}

void LenientXmlReader::endElement(QStringView qualifiedName)
{
    const QString name = normalName(qualifiedName);
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        if (m_open.at(i).qualifiedName == name) {
            while (m_open.size() > i)
                closeTop();
            return;
        }
    }
}

void LenientXmlReader::closeTop()
{
    Pending end;
    end.token = Token::EndElement;
    end.namespaceUri = m_open.constLast().namespaceUri;
    end.name = m_open.constLast().name;
    m_open.removeLast();
    m_pending.append(std::move(end));
}

QString LenientXmlReader::namespaceOf(QStringView prefix) const
{
    if (prefix == u"xml")
        return kXmlNamespace;
    for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
        const QStringList &declarations = m_open.at(i).declarations;
        for (qsizetype d = 0; d + 1 < declarations.size(); d += 2) {
            if (declarations.at(d) == prefix)
                return declarations.at(d + 1);
        }
    }
    return {};
}

QString LenientXmlReader::decoded(QStringView raw) const
{
    if (!raw.contains(u'&'))
        return raw.toString();
    QString out;
    out.reserve(raw.size());
    for (qsizetype at = 0; at < raw.size();) {
        if (raw.at(at) == u'&') {
            const qsizetype after = XmlTextDecoding::appendReference(raw, at, out);
            if (after >= 0) {
                at = after;
                continue;
            }
        }
        out += raw.at(at);
        ++at;
    }
    return out;
}

QString LenientXmlReader::normalName(QStringView name) const
{
    return m_options.html ? name.toString().toLower() : name.toString();
}
