// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/HtmlPageCharset.h"

#include "text/CharsetDecoder.h"
#include "text/LenientXmlReader.h"
#include "text/SingleByteCodec.h"
#include "text/XmlTextDecoding.h"

#include <QByteArrayView>

namespace HtmlPageCharset {

namespace {

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 40)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')
            || (u >= '0' && u <= '9') || u == '-' || u == '_' || u == '.' || u == ':';
        if (!plain)
            return false;
    }
    return true;
}

// A set whose characters are not ASCII bytes: a <meta> read as ASCII cannot
// have named it, and one written in ASCII would not be read in it.
bool isWide(const QString &name)
{
    return name.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive)
        || name.startsWith(QLatin1String("UTF-32"), Qt::CaseInsensitive);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where a <meta> goes: past leading blanks, an XML declaration and a
// doctype, which must stay first for the page to keep its layout mode.
qsizetype declarationPlace(const QByteArray &page)
{
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < page.size() && isBlank(page.at(at)))
            ++at;
    };
    const auto startsAt = [&](QByteArrayView opening) {
        return QByteArrayView(page)
                   .sliced(at)
                   .first(qMin(page.size() - at, opening.size()))
                   .compare(opening, Qt::CaseInsensitive)
            == 0;
    };
    skipBlanks();
    if (startsAt("<?xml")) {
        const qsizetype end = page.indexOf("?>", at);
        if (end < 0)
            return 0;
        at = end + 2;
        skipBlanks();
    }
    if (startsAt("<!doctype")) {
        const qsizetype end = page.indexOf('>', at);
        if (end < 0)
            return 0;
        at = end + 1;
    }
    return at;
}

} // namespace

QString declaredIn(const QByteArray &page)
{
    const QString shown = XmlTextDecoding::encodingShown(page);
    if (!shown.isEmpty())
        return shown;
    // The <meta> is ASCII in every set it can name, so the start is read as
    // single-byte text whatever the page is in.
    const QString start = SingleByteCodec::decode(page.left(kScanBytes));
    LenientXmlReader::Options options;
    options.html = true;
    LenientXmlReader reader(start, options);
    for (;;) {
        const LenientXmlReader::Token token = reader.readNext();
        if (token == LenientXmlReader::Token::EndOfDocument)
            return {};
        if (token != LenientXmlReader::Token::StartElement)
            continue;
        if (reader.name() == u"body")
            return {};
        if (reader.name() != u"meta")
            continue;
        const QString charset = reader.attribute(u"charset").trimmed();
        if (!charset.isEmpty())
            return charset;
        if (reader.attribute(u"http-equiv").trimmed().compare(u"content-type", Qt::CaseInsensitive)
            == 0) {
            const QString named = XmlTextDecoding::charsetOf(reader.attribute(u"content"));
            if (!named.isEmpty())
                return named;
        }
    }
}

QString decode(const QByteArray &page)
{
    QString name = declaredIn(page);
    // A page whose <meta> could be read as ASCII is not in UTF-16 whatever
    // it says; browsers read it as UTF-8 then.
    if (isWide(name) && XmlTextDecoding::encodingShown(page).isEmpty())
        name = QStringLiteral("UTF-8");
    if (!name.isEmpty()) {
        const CharsetDecoder decoder(name);
        if (decoder.isValid())
            return decoder.decode(page);
    }
    return SingleByteCodec::decode(page);
}

QByteArray withCharset(const QByteArray &page, const QString &charset)
{
    const QString named = charset.trimmed();
    if (named.isEmpty() || isWide(named) || !XmlTextDecoding::encodingShown(page).isEmpty())
        return page;
    const CharsetDecoder decoder(named);
    if (!decoder.isValid())
        return page;
    if (decoder.isUtf8()) {
        bool valid = false;
        decoder.decode(page, &valid);
        if (!valid)
            return page;
    }
    const QString name = isPlainName(decoder.name()) ? decoder.name() : named;
    if (!isPlainName(name))
        return page;
    QByteArray declared = page;
    declared.insert(declarationPlace(page), "<meta charset=\"" + name.toLatin1() + "\">");
    return declared;
}

} // namespace HtmlPageCharset
