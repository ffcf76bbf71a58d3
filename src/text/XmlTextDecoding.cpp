#include "text/XmlTextDecoding.h"

#include "text/SingleByteCodec.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringView>

#include <array>
#include <optional>

namespace XmlTextDecoding {

namespace {

// The XML declaration must open the document; a feed with a few blank
// lines before it is still read, one with more than this is not looked at.
constexpr qsizetype kDeclarationWindow = 1024;

// A character reference's value stops growing past the last code point, so
// a long run of digits cannot overflow it.
constexpr char32_t kBeyondUnicode = 0x110000;

// Names of encodings, lower case, as declarations and headers write them.
constexpr std::array<const char *, 2> kUtf8Names = { "utf-8", "utf8" };
constexpr std::array<const char *, 19> kWindows1252Names
    = { "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1",
          "iso_8859-1:1987", "latin1", "latin-1", "l1", "iso-ir-100", "ibm819", "cp819",
          "csisolatin1", "us-ascii", "ascii", "ansi_x3.4-1968", "iso646-us", "us" };

// The encoding chosen before decoding. A provisional one is UTF-8 that
// nothing declared, which still has to prove itself valid.
struct Choice
{
    Encoding encoding = Encoding::Utf8;
    bool provisional = false;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding a name stands for among those an ASCII-compatible document
// can be in; none for an unknown name or one of UTF-16 or UTF-32, which
// bytes read as ASCII contradict.
std::optional<Encoding> encodingNamed(QByteArrayView name)
{
    const QByteArray lower = name.trimmed().toByteArray().toLower();
    for (const char *known : kUtf8Names) {
        if (lower == known)
            return Encoding::Utf8;
    }
    for (const char *known : kWindows1252Names) {
        if (lower == known)
            return Encoding::Windows1252;
    }
    return std::nullopt;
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

// The encoding the bytes themselves show: a byte order mark, or the "<"
// every document starts with, which only UTF-16 and UTF-32 write with zero
// bytes beside it.
std::optional<Encoding> encodingShown(const QByteArray &bytes)
{
    const auto byte = [&bytes](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : -1;
    };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return Encoding::Utf8;
    if (byte(0) == 0xFF && byte(1) == 0xFE)
        return byte(2) == 0 && byte(3) == 0 ? Encoding::Utf32LittleEndian
                                            : Encoding::Utf16LittleEndian;
    if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0xFE && byte(3) == 0xFF)
        return Encoding::Utf32BigEndian;
    if (byte(0) == 0xFE && byte(1) == 0xFF)
        return Encoding::Utf16BigEndian;
    if (byte(0) == '<' && byte(1) == 0)
        return byte(2) == 0 && byte(3) == 0 ? Encoding::Utf32LittleEndian
                                            : Encoding::Utf16LittleEndian;
    if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0 && byte(3) == '<')
        return Encoding::Utf32BigEndian;
    if (byte(0) == 0 && byte(1) == '<')
        return Encoding::Utf16BigEndian;
    return std::nullopt;
}

Choice choose(const QByteArray &bytes, const QString &charset)
{
    if (const auto shown = encodingShown(bytes))
        return { *shown, false };
    if (const auto declared = encodingNamed(declaredName(bytes, 0)))
        return { *declared, false };
    // Servers add "charset=utf-8" to whatever they serve; only the
    // document's own word holds it to UTF-8 when its bytes say otherwise.
    const auto named = encodingNamed(charset.toLatin1());
    if (named && *named != Encoding::Utf8)
        return { *named, false };
    return { Encoding::Utf8, true };
}

QStringConverter::Encoding converterOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LittleEndian:
        return QStringConverter::Utf16LE;
    case Encoding::Utf16BigEndian:
        return QStringConverter::Utf16BE;
    case Encoding::Utf32LittleEndian:
        return QStringConverter::Utf32LE;
    case Encoding::Utf32BigEndian:
        return QStringConverter::Utf32BE;
    case Encoding::Utf8:
    case Encoding::Windows1252:
        break;
    }
    return QStringConverter::Utf8;
}

// bytes in encoding, an initial byte order mark dropped; valid tells
// whether every byte belonged to a character.
QString decodeAs(Encoding encoding, const QByteArray &bytes, bool *valid = nullptr)
{
    if (encoding == Encoding::Windows1252) {
        if (valid)
            *valid = true;
        return SingleByteCodec::decode(bytes);
    }
    // Stateless: a sequence cut off at the end is a fault, not a wait for more.
    QStringDecoder decoder(converterOf(encoding), QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (valid)
        *valid = !decoder.hasError();
    return text;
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

// The reference starting with the "&" at text[at]: appends what it stands
// for and returns the index after its ";", or returns -1 when there is no
// reference this reader knows there.
qsizetype takeReference(QStringView text, qsizetype at, QString &out)
{
    static constexpr std::array<std::pair<QStringView, QChar>, 5> named = { {
        { u"amp;", u'&' },
        { u"lt;", u'<' },
        { u"gt;", u'>' },
        { u"quot;", u'"' },
        { u"apos;", u'\'' },
    } };
    const QStringView rest = text.sliced(at + 1);
    for (const auto &[name, character] : named) {
        if (rest.startsWith(name)) {
            out += character;
            return at + 1 + name.size();
        }
    }
    if (!rest.startsWith(u'#'))
        return -1;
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

} // namespace

Encoding encodingOf(const QByteArray &bytes, const QString &charset)
{
    const Choice choice = choose(bytes, charset);
    if (!choice.provisional)
        return choice.encoding;
    bool valid = false;
    decodeAs(Encoding::Utf8, bytes, &valid);
    return valid ? Encoding::Utf8 : Encoding::Windows1252;
}

QString decodeDocument(const QByteArray &bytes, const QString &charset)
{
    const Choice choice = choose(bytes, charset);
    bool valid = false;
    QString text = decodeAs(choice.encoding, bytes, &valid);
    if (choice.provisional && !valid)
        return decodeAs(Encoding::Windows1252, bytes);
    return text;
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
            const qsizetype after = takeReference(text, at, out);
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

} // namespace XmlTextDecoding
