#include "catalogue/DirectoryScript.h"

#include "text/TagReader.h"

namespace {

const QString kOpeningTag = QStringLiteral("<script>");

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
    script.location = reader.value(QStringLiteral("location"));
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

QString DirectoryScript::text() const
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text = kOpeningTag + crlf + line(QStringLiteral("name"), name)
        + line(QStringLiteral("location"), location);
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
    return text + QStringLiteral("</script>") + crlf;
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

QString DirectoryScript::cannotRunReason() const
{
    if (protocol() != Protocol::Unknown)
        return QString();
    return QStringLiteral("cannot run: unknown protocol \"%1\"").arg(protocolText.trimmed());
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
        && a.failTexts == b.failTexts && a.successText == b.successText && a.subs == b.subs;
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
