// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/DirectoryScript.h"

#include "http/HttpAddress.h"
#include "text/SingleByteCodec.h"
#include "text/TagReader.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

const QString kOpeningTag = QStringLiteral("<script>");
// Written first inside <script> and in ASCII, so a reader finds it in the
// raw bytes before it knows how to turn them into text.
const QString kEncodingLine = QStringLiteral("    <encoding>utf-8</encoding>\r\n");

// Whether the bytes hold <encoding>utf-8</encoding> (blanks around the name
// and its case do not matter).
bool declaresUtf8(const QByteArray &bytes)
{
    static const QByteArrayView opening("<encoding>");
    const qsizetype start = bytes.indexOf(opening);
    if (start < 0)
        return false;
    const qsizetype valueStart = start + opening.size();
    const qsizetype end = bytes.indexOf("</encoding>", valueStart);
    if (end < 0)
        return false;
    const QByteArray name = bytes.mid(valueStart, end - valueStart).trimmed().toLower();
    return name == "utf-8" || name == "utf8";
}

struct NamedProtocol
{
    Protocol protocol;
    const char *name;
};

// The protocols an automatic script can name.
const NamedProtocol kNamedProtocols[] = {
    { Protocol::Ping, "ping" },
    { Protocol::WebSub, "websub" },
    { Protocol::Get, "get" },
    { Protocol::ExtendedPing, "extended-ping" },
    { Protocol::IndexNow, "indexnow" },
};

// Walks every element of tag, empty ones included (an empty value alone
// cannot tell an empty element from the end of the walk).
QStringList takeAll(TagReader &reader, const QString &tag)
{
    QStringList values;
    for (;;) {
        const qsizetype before = reader.buffer.size();
        const QString value = reader.takeValue(tag);
        if (reader.buffer.size() == before)
            return values;
        values.append(value);
    }
}

QString line(const QString &tag, const QString &value)
{
    return QStringLiteral("    <") + tag + QLatin1Char('>') + value + QStringLiteral("</") + tag
        + QStringLiteral(">\r\n");
}

} // namespace

QString scriptKindPrefix(ScriptKind kind)
{
    return kind == ScriptKind::Automatic ? QStringLiteral("automatic") : QStringLiteral("manual");
}

QString protocolName(Protocol protocol)
{
    for (const NamedProtocol &named : kNamedProtocols) {
        if (named.protocol == protocol)
            return QString::fromLatin1(named.name);
    }
    return protocol == Protocol::Form ? QStringLiteral("form") : QString();
}

Protocol protocolNamed(const QString &name)
{
    const QString wanted = name.trimmed();
    for (const NamedProtocol &named : kNamedProtocols) {
        if (wanted.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.protocol;
    }
    return Protocol::Unknown;
}

DirectoryScript DirectoryScript::read(const QString &text, ScriptKind kind)
{
    DirectoryScript script;
    script.kind = kind;
    TagReader reader;
    reader.buffer = text;
    script.hasScriptElement = !reader.value(QStringLiteral("script")).isEmpty();

    // An empty <sub> ends the variants: the ones after it are not seen.
    for (;;) {
        TagReader sub;
        sub.buffer = reader.takeValue(QStringLiteral("sub"));
        if (sub.buffer.isEmpty())
            break;
        script.subs.append(
            { sub.value(QStringLiteral("name")), sub.value(QStringLiteral("location")) });
    }
    script.hasOwnElements = !reader.buffer.isEmpty();

    // The script's own elements are read with the subs taken out, so a sub's
    // name or location is never taken for the script's.
    script.name = reader.value(QStringLiteral("name"));
    const QString location = reader.value(QStringLiteral("location"));
    script.location = HttpAddress::asciiForm(location, &script.locationProblem);
    // A sub's location is sent after the script's, so it is converted as
    // the end of that address; one that changes what comes before it (added
    // to a bare host) is kept as written and encoded when it is sent.
    for (SubDirectory &sub : script.subs) {
        if (sub.location.isEmpty())
            continue;
        QString problem;
        const QString whole = HttpAddress::asciiForm(location + sub.location, &problem);
        if (!problem.isEmpty()) {
            if (script.locationProblem.isEmpty())
                script.locationProblem = problem;
            continue;
        }
        if (whole.startsWith(script.location))
            sub.location = whole.mid(script.location.size());
    }
    script.protocolText = reader.value(QStringLiteral("protocol"));
    script.post = reader.value(QStringLiteral("post"));
    script.charset = reader.value(QStringLiteral("charset"));
    script.successText = reader.value(QStringLiteral("success"));
    for (const QString &fail : takeAll(reader, QStringLiteral("fail"))) {
        if (!fail.isEmpty())
            script.failTexts.append(fail);
    }
    return script;
}

DirectoryScript DirectoryScript::readFile(const QByteArray &bytes, ScriptKind kind)
{
    return read(fileText(bytes), kind);
}

QString DirectoryScript::fileText(const QByteArray &bytes)
{
    if (!declaresUtf8(bytes))
        return SingleByteCodec::decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8(bytes);
}

QByteArray DirectoryScript::fileBytes() const
{
    const QString text = this->text();
    return text.startsWith(kOpeningTag + QStringLiteral("\r\n") + kEncodingLine)
        ? text.toUtf8()
        : SingleByteCodec::encode(text);
}

QString DirectoryScript::text() const
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text = line(QStringLiteral("name"), name) + line(QStringLiteral("location"), location);
    if (!protocolText.isEmpty())
        text += line(QStringLiteral("protocol"), protocolText);
    // A manual script's form may be empty (a GET of its location); the line
    // says it is a form all the same.
    if (kind == ScriptKind::Manual || !post.isEmpty())
        text += line(QStringLiteral("post"), post);
    if (!charset.isEmpty())
        text += line(QStringLiteral("charset"), charset);
    for (const QString &fail : failTexts)
        text += line(QStringLiteral("fail"), fail);
    if (!successText.isEmpty())
        text += line(QStringLiteral("success"), successText);
    for (const SubDirectory &sub : subs)
        text += QStringLiteral("    <sub><name>") + sub.name + QStringLiteral("</name><location>")
            + sub.location + QStringLiteral("</location></sub>") + crlf;
    text += QStringLiteral("</script>") + crlf;
    // Single-byte while every character fits, so such a script stays byte
    // for byte what every earlier version wrote and reads.
    return kOpeningTag + crlf + (SingleByteCodec::fits(text) ? QString() : kEncodingLine) + text;
}

Protocol DirectoryScript::protocol() const
{
    if (kind == ScriptKind::Manual)
        return Protocol::Form;
    if (protocolText.trimmed().isEmpty())
        return post.isEmpty() ? Protocol::Ping : Protocol::WebSub;
    return protocolNamed(protocolText);
}

QString DirectoryScript::protocolShownName() const
{
    const Protocol named = protocol();
    return named == Protocol::Unknown ? protocolText.trimmed() : protocolName(named);
}

TranslatableText DirectoryScript::cannotRunText() const
{
    if (protocol() == Protocol::Unknown)
        return TranslatableText("DirectoryScript",
            QT_TRANSLATE_NOOP("DirectoryScript", "cannot run: unknown protocol \"%1\""),
            { protocolText.trimmed() });
    if (!locationProblem.isEmpty())
        return TranslatableText("DirectoryScript",
            QT_TRANSLATE_NOOP("DirectoryScript", "cannot run: %1"), { locationProblem });
    return {};
}

qsizetype DirectoryScript::startIn(QStringView text, qsizetype from)
{
    return text.indexOf(kOpeningTag, from);
}

qsizetype DirectoryScript::startIn(const QByteArray &bytes, qsizetype from)
{
    return bytes.indexOf(kOpeningTag.toLatin1(), from);
}

bool operator==(const DirectoryScript &a, const DirectoryScript &b)
{
    return a.kind == b.kind && a.hasScriptElement == b.hasScriptElement
        && a.hasOwnElements == b.hasOwnElements && a.name == b.name && a.location == b.location
        && a.protocolText == b.protocolText && a.post == b.post && a.charset == b.charset
        && a.failTexts == b.failTexts && a.successText == b.successText && a.subs == b.subs
        && a.locationProblem == b.locationProblem;
}

DirectoryScript DirectoryScript::created(
    ScriptKind kind, const QString &name, const QString &location, const QString &post)
{
    DirectoryScript script;
    script.kind = kind;
    script.hasScriptElement = true;
    script.hasOwnElements = true;
    script.name = name;
    script.location = location;
    if (kind == ScriptKind::Manual) {
        script.post = post;
        script.charset = QStringLiteral("utf-8");
    }
    return script;
}
