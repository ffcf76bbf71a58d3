// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Turns bytes in a named character set into text through the converters the
// machine has: Windows-1252 and the labels browsers read as it (ISO-8859-1,
// US-ASCII) through SingleByteCodec; UTF-8, UTF-16 and UTF-32 through Qt's
// own codecs; every other set through ICU as Qt links it, and where
// Debian's ICU data leaves one out (ISO-8859-16 among them) through the C
// library's iconv. A name neither knows gives an invalid decoder: the text
// is never guessed.
class CharsetDecoder
{
public:
    explicit CharsetDecoder(const QString &name);
    ~CharsetDecoder();
    CharsetDecoder(const CharsetDecoder &) = delete;
    CharsetDecoder &operator=(const CharsetDecoder &) = delete;

    bool isValid() const { return m_kind != Kind::Unknown; }
    // The set's usual name ("UTF-8", "Shift_JIS", "windows-1252"); the name
    // as given when the converter has none of its own.
    QString name() const { return m_name; }
    // Whether the name is one of the 1252 family, which never fails.
    bool isWindows1252() const { return m_kind == Kind::Windows1252; }
    bool isUtf8() const { return m_kind == Kind::Utf8; }

    // bytes as text, whole (a sequence cut off at the end is a fault, not a
    // wait for more), an initial byte order mark of the set dropped. A byte
    // sequence the set has no character for becomes U+FFFD and clears valid.
    // Linear in the bytes.
    QString decode(const QByteArray &bytes, bool *valid = nullptr) const;

private:
    enum class Kind { Unknown, Windows1252, Utf8, Qt, Iconv };
    QString decodeWithIconv(const QByteArray &bytes, bool *valid) const;

    Kind m_kind = Kind::Unknown;
    QString m_name;
    // The name as the converters take it, checked to be a plain label.
    QByteArray m_label;
};
