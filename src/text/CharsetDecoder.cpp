// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/CharsetDecoder.h"

#include "text/SingleByteCodec.h"

#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace {

// Names of labels, lower case, as declarations and headers write them.
constexpr std::array<const char *, 2> kUtf8Names = { "utf-8", "utf8" };
// Read as browsers do: ISO-8859-1 and US-ASCII agree with Windows-1252 on
// every byte but 0x80..0x9F, which in a document so labelled are nearly
// always Windows-1252's quotes, dashes and euro sign.
constexpr std::array<const char *, 19> kWindows1252Names
    = { "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1",
          "iso_8859-1:1987", "latin1", "latin-1", "l1", "iso-ir-100", "ibm819", "cp819",
          "csisolatin1", "us-ascii", "ascii", "ansi_x3.4-1968", "iso646-us", "us" };

// Longer than any registered charset name; a longer one is no name.
constexpr qsizetype kMaxLabelLength = 64;

template <std::size_t N>
bool isOneOf(const QByteArray &lower, const std::array<const char *, N> &names)
{
    for (const char *known : names) {
        if (lower == known)
            return true;
    }
    return false;
}

// A label from a remote party reaches the converters only when it is made
// of the characters registered names use.
bool isPlainLabel(const QByteArray &label)
{
    if (label.isEmpty() || label.size() > kMaxLabelLength)
        return false;
    for (const char c : label) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':' || c == '+';
        if (!plain)
            return false;
    }
    return true;
}

constexpr const char *kIconvTarget = "UTF-8";

} // namespace

CharsetDecoder::CharsetDecoder(const QString &name)
{
    m_label = name.trimmed().toLatin1();
    if (!isPlainLabel(m_label))
        return;
    const QByteArray lower = m_label.toLower();
    if (isOneOf(lower, kUtf8Names)) {
        m_kind = Kind::Utf8;
        m_name = QStringLiteral("UTF-8");
        return;
    }
    if (isOneOf(lower, kWindows1252Names)) {
        m_kind = Kind::Windows1252;
        m_name = QStringLiteral("windows-1252");
        return;
    }
    const QStringDecoder probe(m_label.constData());
    if (probe.isValid()) {
        m_kind = Kind::Qt;
        const char *converterName = probe.name();
        m_name = converterName ? QString::fromLatin1(converterName) : QString::fromLatin1(m_label);
        return;
    }
    const iconv_t converter = iconv_open(kIconvTarget, m_label.constData());
    if (converter != iconv_t(-1)) {
        iconv_close(converter);
        m_kind = Kind::Iconv;
        m_name = QString::fromLatin1(m_label).toUpper();
    }
}

CharsetDecoder::~CharsetDecoder() = default;

QString CharsetDecoder::decode(const QByteArray &bytes, bool *valid) const
{
    if (valid)
        *valid = true;
    switch (m_kind) {
    case Kind::Unknown:
        if (valid)
            *valid = false;
        return {};
    case Kind::Windows1252:
        return SingleByteCodec::decode(bytes);
    case Kind::Utf8:
    case Kind::Qt: {
        QStringDecoder decoder = m_kind == Kind::Utf8
            ? QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless)
            : QStringDecoder(m_label.constData(), QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes);
        bool clean = !decoder.hasError();
        // ICU marks a byte it has no character for with its own substitute,
        // U+001A, which no XML or HTML text may hold; the reader shows U+FFFD.
        if (m_kind == Kind::Qt && text.contains(QChar(0x1A))) {
            text.replace(QChar(0x1A), QChar::ReplacementCharacter);
            clean = false;
        }
        if (valid)
            *valid = clean;
        if (text.startsWith(QChar::ByteOrderMark))
            text.remove(0, 1);
        return text;
    }
    case Kind::Iconv:
        return decodeWithIconv(bytes, valid);
    }
    return {};
}

QString CharsetDecoder::decodeWithIconv(const QByteArray &bytes, bool *valid) const
{
    const iconv_t converter = iconv_open(kIconvTarget, m_label.constData());
    if (converter == iconv_t(-1)) {
        if (valid)
            *valid = false;
        return {};
    }
    QByteArray utf8;
    // Four UTF-8 bytes cover what any one input byte can become.
    utf8.resize(bytes.size() * 4 + 16);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *out = utf8.data();
    size_t outLeft = size_t(utf8.size());
    bool clean = true;
    // Each turn either converts or steps over one bad byte, so the loop is
    // linear in the input.
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = out - utf8.data();
            utf8.resize(utf8.size() * 2);
            out = utf8.data() + used;
            outLeft = size_t(utf8.size() - used);
            continue;
        }
        // EILSEQ or EINVAL: a byte with no character, or a sequence cut off.
        clean = false;
        ++in;
        --inLeft;
        if (outLeft < 3) {
            const qsizetype used = out - utf8.data();
            utf8.resize(utf8.size() * 2);
            out = utf8.data() + used;
            outLeft = size_t(utf8.size() - used);
        }
        *out++ = char(0xEF);
        *out++ = char(0xBF);
        *out++ = char(0xBD);
        outLeft -= 3;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush a stateful set's return to its initial shift state.
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    iconv_close(converter);
    utf8.truncate(out - utf8.data());
    if (valid)
        *valid = clean;
    QString text = QString::fromUtf8(utf8);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}
