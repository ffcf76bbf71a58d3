// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Reading the text of an XML document a remote party sent: its bytes into
// characters by the encoding it declares, and an element's content into the
// characters its references stand for. Every function is linear in its
// input and takes any bytes without failing.
namespace XmlTextDecoding {

// A document's text and the encoding it was read in.
struct DecodedDocument
{
    QString text;
    // The encoding's usual name: "UTF-8", "UTF-16LE", "Shift_JIS", "windows-1252".
    QString encoding;
    // The name of an encoding the document or its charset declares that no
    // converter of this machine knows; text is then empty, never a guess.
    QString unreadableEncoding;
};

// The encoding the bytes themselves show: a byte order mark, or the "<"
// every document starts with, which only UTF-16 and UTF-32 write with zero
// bytes beside it ("UTF-8", "UTF-16LE" ...). Empty when they show none.
QString encodingShown(const QByteArray &bytes);

// The document's bytes as text. A byte order mark, or bytes that can only
// be "<" in UTF-16 or UTF-32, decide first; then the encoding the XML
// declaration names (in either quote style); then charset (the Content-Type
// header's parameter); then UTF-8, as XML prescribes. A name whose text
// contradicts the bytes (UTF-16 named in a declaration read as ASCII)
// counts as no name. A document that no declaration holds to UTF-8 (a
// header is often the server's default, not the document's word) and whose
// bytes are not valid UTF-8 is Windows-1252, so no byte is lost. Bytes the
// encoding has no character for become U+FFFD; the byte order mark is dropped.
DecodedDocument decode(const QByteArray &bytes, const QString &charset = {});

// Whether decode(bytes, charset) reads bytes that are valid UTF-8 as UTF-8: a
// byte order mark or the declaration says UTF-8, or nothing names another
// encoding. A reader that takes UTF-8 itself, and checks it, can then skip
// decoding; when the bytes turn out not to be UTF-8, decode() decides.
bool readsAsUtf8(const QByteArray &bytes, const QString &charset = {});

// decode(bytes, charset).text.
QString decodeDocument(const QByteArray &bytes, const QString &charset = {});

// The charset parameter of a Content-Type header value, unquoted ("" when
// there is none).
QString charsetOf(const QString &contentType);

// The characters an element's content stands for: XML's and HTML's named
// references (&amp;, &eacute;), decimal and hexadecimal character references
// replaced (one that names no XML character, zero and surrogates included,
// by U+FFFD), and each CDATA section's text taken as it is. Anything else,
// unknown names and markup included, stays as written.
QString decodeContent(const QString &content);

// When text[at] is the "&" of a reference decodeContent knows, appends the
// characters it stands for to out and returns the index after its ";";
// otherwise returns -1 and leaves out alone.
qsizetype appendReference(QStringView text, qsizetype at, QString &out);

} // namespace XmlTextDecoding
