#pragma once

#include <QByteArray>
#include <QString>

// Reading the text of an XML document a remote party sent: its bytes into
// characters by the encoding it declares, and an element's content into the
// characters its references stand for. Every function is linear in its
// input and takes any bytes without failing.
namespace XmlTextDecoding {

enum class Encoding {
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian,
    // Also ISO-8859-1 and US-ASCII, as browsers read them: the three agree
    // on every byte but 0x80..0x9F, which in a document so labelled are
    // nearly always Windows-1252's quotes, dashes and euro sign.
    Windows1252,
};

// The encoding the document's bytes are in. A byte order mark, or bytes
// that can only be "<" in UTF-16 or UTF-32, decide first; then the
// encoding the XML declaration names; then charset (the Content-Type
// header's parameter); then UTF-8, as XML prescribes. A name that is
// unknown, or that contradicts the bytes, counts as no name. A document
// that no declaration holds to UTF-8 (a header is often the server's
// default, not the document's word) and whose bytes are not valid UTF-8 is
// Windows-1252, so no byte is lost.
Encoding encodingOf(const QByteArray &bytes, const QString &charset = {});

// The document as text in encodingOf(bytes, charset), without its byte
// order mark. Bytes the encoding has no character for become U+FFFD.
QString decodeDocument(const QByteArray &bytes, const QString &charset = {});

// The charset parameter of a Content-Type header value, unquoted ("" when
// there is none).
QString charsetOf(const QString &contentType);

// The characters an element's content stands for: &amp; &lt; &gt; &quot;
// &apos;, decimal and hexadecimal character references replaced (one that
// names no XML character, zero and surrogates included, by U+FFFD), and
// each CDATA section's text taken as it is. Anything else, unknown named
// entities and markup included, stays as written.
QString decodeContent(const QString &content);

} // namespace XmlTextDecoding
