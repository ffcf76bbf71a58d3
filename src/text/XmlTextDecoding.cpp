// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/XmlTextDecoding.h"

#include "text/CharsetDecoder.h"
#include "text/HtmlEntities.h"

#include <QByteArrayView>
#include <QStringView>

#include <utility>

namespace XmlTextDecoding {

namespace {

// The XML declaration must open the document; a feed with a few blank
// lines before it is still read, one with more than this is not looked at.
constexpr qsizetype kDeclarationWindow = 1024;

// A character reference's value stops growing past the last code point, so
// a long run of digits cannot overflow it.
constexpr char32_t kBeyondUnicode = 0x110000;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the XML declaration's encoding, read as ASCII from at on;
// empty without a declaration or an encoding in it.
QByteArrayView declaredName(const QByteArray &bytes, qsizetype at)
{
    const QByteArrayView window
        = QByteArrayView(bytes).first(qMin(bytes.size(), at + kDeclarationWindow));
    while (at < window.size() && isBlank(window.at(at)))
        ++at;
    const QByteArrayView opening("<?xml");
    if (!window.sliced(at).startsWith(opening) || at + opening.size() >= window.size()
        || !isBlank(window.at(at + opening.size())))
        return {};
    const qsizetype end = window.indexOf(QByteArrayView("?>"), at);
    if (end < 0)
        return {};
    const QByteArrayView declaration = window.sliced(at, end - at);
    const QByteArrayView attribute("encoding");
    qsizetype i = declaration.indexOf(attribute);
    if (i < 0)
        return {};
    i += attribute.size();
    while (i < declaration.size() && isBlank(declaration.at(i)))
        ++i;
    if (i >= declaration.size() || declaration.at(i) != '=')
        return {};
    ++i;
    while (i < declaration.size() && isBlank(declaration.at(i)))
        ++i;
    if (i >= declaration.size() || (declaration.at(i) != '"' && declaration.at(i) != '\''))
        return {};
    const char quote = declaration.at(i);
    const qsizetype close = declaration.indexOf(quote, i + 1);
    if (close < 0)
        return {};
    return declaration.sliced(i + 1, close - i - 1);
}

// Whether text read in a named encoding starts as the bytes read as ASCII
// do: a name that turns the opening "<" into something else (UTF-16 named in
// an ASCII declaration, EBCDIC) contradicts the bytes.
bool agreesWithAscii(const QString &text, const QByteArray &bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && isBlank(bytes.at(at)))
        ++at;
    if (at >= bytes.size() || static_cast<unsigned char>(bytes.at(at)) >= 0x80)
        return true;
    qsizetype textAt = 0;
    while (textAt < text.size() && text.at(textAt).unicode() < 0x80
        && isBlank(char(text.at(textAt).unicode())))
        ++textAt;
    return textAt < text.size() && text.at(textAt).unicode() == char16_t(bytes.at(at));
}

bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c < kBeyondUnicode);
}

void appendCodePoint(QString &out, char32_t c)
{
    if (!isXmlCharacter(c))
        c = QChar::ReplacementCharacter;
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString encodingShown(const QByteArray &bytes)
{
    const auto byte = [&bytes](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : -1;
    };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return QStringLiteral("UTF-8");
    if (byte(0) == 0xFF && byte(1) == 0xFE)
        return byte(2) == 0 && byte(3) == 0 ? QStringLiteral("UTF-32LE")
                                            : QStringLiteral("UTF-16LE");
    if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0xFE && byte(3) == 0xFF)
        return QStringLiteral("UTF-32BE");
    if (byte(0) == 0xFE && byte(1) == 0xFF)
        return QStringLiteral("UTF-16BE");
    if (byte(0) == '<' && byte(1) == 0)
        return byte(2) == 0 && byte(3) == 0 ? QStringLiteral("UTF-32LE")
                                            : QStringLiteral("UTF-16LE");
    if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0 && byte(3) == '<')
        return QStringLiteral("UTF-32BE");
    if (byte(0) == 0 && byte(1) == '<')
        return QStringLiteral("UTF-16BE");
    return {};
}

DecodedDocument decode(const QByteArray &bytes, const QString &charset)
{
    DecodedDocument document;
    const QString shown = encodingShown(bytes);
    if (!shown.isEmpty()) {
        const CharsetDecoder decoder(shown);
        document.text = decoder.decode(bytes);
        document.encoding = decoder.name();
        return document;
    }

    const QByteArrayView declared = declaredName(bytes, 0);
    if (!declared.trimmed().isEmpty()) {
        const CharsetDecoder decoder(QString::fromLatin1(declared));
        if (!decoder.isValid()) {
            document.unreadableEncoding = QString::fromLatin1(declared.trimmed());
            return document;
        }
        QString text = decoder.decode(bytes);
        if (agreesWithAscii(text, bytes)) {
            document.text = std::move(text);
            document.encoding = decoder.name();
            return document;
        }
    }

    const CharsetDecoder utf8(QStringLiteral("UTF-8"));
    bool validUtf8 = false;
    QString asUtf8 = utf8.decode(bytes, &validUtf8);
    const QString named = charset.trimmed();
    if (!named.isEmpty()) {
        // Servers add "charset=utf-8" to whatever they serve; only the
        // document's own word holds it to UTF-8 when its bytes say otherwise.
        // A name no converter knows is of no matter for bytes that are UTF-8.
        const CharsetDecoder decoder(named);
        if (!decoder.isValid() && !validUtf8) {
            document.unreadableEncoding = named;
            return document;
        }
        if (decoder.isValid() && !decoder.isUtf8()) {
            QString text = decoder.decode(bytes);
            if (agreesWithAscii(text, bytes)) {
                document.text = std::move(text);
                document.encoding = decoder.name();
                return document;
            }
        }
    }
    if (validUtf8) {
        document.text = std::move(asUtf8);
        document.encoding = utf8.name();
        return document;
    }
    const CharsetDecoder windows1252(QStringLiteral("windows-1252"));
    document.text = windows1252.decode(bytes);
    document.encoding = windows1252.name();
    return document;
}

bool readsAsUtf8(const QByteArray &bytes, const QString &charset)
{
    const QString shown = encodingShown(bytes);
    if (!shown.isEmpty())
        return shown == QLatin1String("UTF-8");
    const QByteArrayView declared = declaredName(bytes, 0);
    if (!declared.trimmed().isEmpty())
        return CharsetDecoder(QString::fromLatin1(declared)).isUtf8();
    const QString named = charset.trimmed();
    if (named.isEmpty())
        return true;
    const CharsetDecoder decoder(named);
    return !decoder.isValid() || decoder.isUtf8();
}

QString decodeDocument(const QByteArray &bytes, const QString &charset)
{
    return decode(bytes, charset).text;
}

QString charsetOf(const QString &contentType)
{
    const QStringView type(contentType);
    // The media type comes first; parameters follow, each after a ";".
    for (qsizetype start = type.indexOf(u';'); start >= 0;) {
        const qsizetype next = type.indexOf(u';', start + 1);
        const QStringView parameter
            = type.sliced(start + 1, (next < 0 ? type.size() : next) - start - 1);
        start = next;
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0
            || parameter.first(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        QStringView value = parameter.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.sliced(1, value.size() - 2);
        return value.trimmed().toString();
    }
    return {};
}

// One pass: each character is looked at a bounded number of times, since a
// CDATA section or a reference is passed whole once recognised.
QString decodeContent(const QString &content)
{
    const QStringView text(content);
    const QStringView cdataOpen(u"<![CDATA[");
    const QStringView cdataClose(u"]]>");
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c == u'<' && text.sliced(at).startsWith(cdataOpen)) {
            const qsizetype start = at + cdataOpen.size();
            const qsizetype end = text.indexOf(cdataClose, start);
            // A section left open runs to the end of the content.
            out += text.sliced(start, (end < 0 ? text.size() : end) - start);
            at = end < 0 ? text.size() : end + cdataClose.size();
            continue;
        }
        if (c == u'&') {
            const qsizetype after = appendReference(text, at, out);
            if (after >= 0) {
                at = after;
                continue;
            }
        }
        out += c;
        ++at;
    }
    return out;
}

qsizetype appendReference(QStringView text, qsizetype at, QString &out)
{
    const QStringView rest = text.sliced(at + 1);
    if (!rest.startsWith(u'#')) {
        const qsizetype semicolon
            = rest.first(qMin(rest.size(), HtmlEntities::MaxNameLength)).indexOf(u';');
        if (semicolon <= 0)
            return -1;
        const QStringView characters = HtmlEntities::characters(rest.first(semicolon + 1));
        if (characters.isNull())
            return -1;
        out += characters;
        return at + 1 + semicolon + 1;
    }
    qsizetype i = 1;
    int base = 10;
    if (i < rest.size() && (rest.at(i) == u'x' || rest.at(i) == u'X')) {
        base = 16;
        ++i;
    }
    const qsizetype digits = i;
    char32_t value = 0;
    for (int digit; i < rest.size() && (digit = digitValue(rest.at(i), base)) >= 0; ++i)
        value = qMin<char32_t>(value * base + char32_t(digit), kBeyondUnicode);
    if (i == digits || i >= rest.size() || rest.at(i) != u';')
        return -1;
    appendCodePoint(out, value);
    return at + 1 + i + 1;
}

} // namespace XmlTextDecoding
