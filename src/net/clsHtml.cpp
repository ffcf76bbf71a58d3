#include "net/clsHtml.h"

#include "net/modPackageHtmlSpecial.h"
#include "net/modRmGbCh.h"
#include "net/modRmWhSp.h"

#include <QStringList>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSeparator = QStringLiteral("\r\n\r\n");

QString withColon(QString parameter, bool ignoreFormatting)
{
    if (!ignoreFormatting && !parameter.endsWith(QLatin1Char(':')))
        parameter += QLatin1Char(':');
    return parameter;
}
} // namespace

QString clsHtml::Title() const
{
    static const QString open = QStringLiteral("<title>");
    static const QString close = QStringLiteral("</title>");
    const qsizetype begin = buffer.indexOf(open, 0, Qt::CaseInsensitive);
    const qsizetype end = buffer.indexOf(close, 0, Qt::CaseInsensitive);
    if (begin < 0 || end < 0 || end < begin + open.size())
        return {};
    const QString title = StripGarbage(buffer.mid(begin + open.size(), end - begin - open.size()));
    QString out;
    out.reserve(title.size());
    for (const QChar c : title) {
        if (!IsLayoutChar(QString(c)))
            out += c;
    }
    return out;
}

qint16 clsHtml::ResponseCode() const
{
    QString line = buffer;
    for (const QString &end : { kCrLf, QStringLiteral("\r"), QStringLiteral("\n") }) {
        const qsizetype at = line.indexOf(end);
        if (at >= 0)
            line.truncate(at);
    }
    if (!line.contains(QLatin1Char(' ')))
        return 0;
    bool ok = false;
    const qint16 code = line.section(QLatin1Char(' '), 1, 1).toShort(&ok);
    return ok ? code : 0;
}

QString clsHtml::ExtractHeader() const
{
    const qsizetype at = buffer.indexOf(kSeparator);
    return at < 0 ? buffer : buffer.left(at);
}

QString clsHtml::ExtractBody(bool bReplace) const
{
    const qsizetype at = buffer.indexOf(kSeparator);
    if (at < 0)
        return {};
    QString body = buffer.mid(at + kSeparator.size());
    if (bReplace)
        body.remove(QLatin1Char('\n'));
    return body;
}

QString clsHtml::GetParameter(QString LineParameter, bool IgnoreFormatting) const
{
    LineParameter = withColon(LineParameter, IgnoreFormatting);
    const QStringList lines = ExtractHeader().split(QLatin1Char('\n'));
    QString result;
    for (const QString &raw : lines) {
        if (!result.isEmpty())
            break;
        const QString line = TrimSpace(raw);
        if (line.startsWith(LineParameter, Qt::CaseInsensitive))
            result = line.mid(LineParameter.size());
    }
    return TrimSpace(result);
}

void clsHtml::SetParameter(
    QString LineParameter, const QString &NewValue, bool IgnoreFormatting, bool bFirstEntryOnly)
{
    const QString body = ExtractBody();
    LineParameter = withColon(LineParameter, IgnoreFormatting);
    QStringList lines = ExtractHeader().split(QLatin1Char('\n'));
    qsizetype target = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lines[i] = TrimSpace(lines[i]);
        if (lines[i].startsWith(LineParameter, Qt::CaseInsensitive)
            && (target < 0 || !bFirstEntryOnly))
            target = i;
    }
    if (target < 0) {
        lines.append(QString());
        target = lines.size() - 1;
    }
    lines[target] = NewValue.isEmpty() ? QString() : LineParameter + QLatin1Char(' ') + NewValue;

    QString header;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            header += line + kCrLf;
    }
    if (header.isEmpty())
        header = kCrLf;
    buffer = header + kCrLf + body;
}

QString clsHtml::startLine() const
{
    const QString header = ExtractHeader();
    const qsizetype at = header.indexOf(kCrLf);
    return at < 0 ? header : header.left(at);
}

QString clsHtml::ConnectionURL() const
{
    const QStringList fields = startLine().split(QLatin1Char(' '));
    return fields.size() < 2 ? QString() : fields.at(1);
}

QString clsHtml::ConnectionAddress() const
{
    return ExtractHost(ConnectionURL(), false);
}

QString clsHtml::URL() const
{
    const QStringList fields = startLine().split(QLatin1Char(' '));
    if (fields.size() < 3)
        return {};
    return fields.mid(1, fields.size() - 2).join(QLatin1Char(' '));
}

qint32 clsHtml::ConnectionPort() const
{
    const QString target = ConnectionURL();
    const QString host = ExtractHost(target, true);
    qint32 port = 0;
    if (host.contains(QLatin1Char(':'))) {
        bool ok = false;
        port = host.section(QLatin1Char(':'), 1, 1).toInt(&ok);
        if (!ok)
            port = 0;
    }
    if (port != 0)
        return port;
    if (target.startsWith(QLatin1String("http:"), Qt::CaseInsensitive))
        return 80;
    if (target.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return 443;
    if (target.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive))
        return 21;
    return 0;
}

QString clsHtml::PostData(const QString &Parameter) const
{
    if (!buffer.startsWith(QLatin1String("POST")))
        return {};
    QString body = ExtractBody();
    if (body.endsWith(kCrLf))
        body.chop(kCrLf.size());
    return ExtractField(body, Parameter);
}

QString clsHtml::GetData(const QString &Parameter) const
{
    const QString target = ConnectionURL();
    const QString query
        = target.contains(QLatin1Char('?')) ? target.section(QLatin1Char('?'), 1, 1) : QString();
    return ExtractField(query, Parameter);
}

void clsHtml::Create(const QString &Address, const QString &Post)
{
    const qsizetype slashes = Address.indexOf(QLatin1String("//"));
    const QString rest = slashes < 0 ? QString() : Address.mid(slashes + 2);
    const qsizetype pathAt = rest.indexOf(QLatin1Char('/'));
    const QString hostPart = pathAt < 0 ? rest : rest.left(pathAt);
    QString path = pathAt < 0 ? QString() : rest.mid(pathAt);
    if (path.isEmpty())
        path = QStringLiteral("/");
    const QString host = hostPart.section(QLatin1Char(':'), 0, 0);

    if (Post.isEmpty()) {
        buffer = QStringLiteral("GET ") + path + QStringLiteral(" HTTP/1.0") + kCrLf
            + QStringLiteral("Host: ") + host + kCrLf + kCrLf;
    } else {
        buffer = QStringLiteral("POST ") + path + QStringLiteral(" HTTP/1.0") + kCrLf
            + QStringLiteral("Host: ") + host + kCrLf + QStringLiteral("Content-Length: ")
            + QString::number(Post.size()) + kCrLf + kCrLf + Post;
    }
}

bool clsHtml::IsLayoutChar(const QString &c)
{
    return c == QLatin1String("\n") || c == QLatin1String("\r") || c == QLatin1String("\t");
}

QString clsHtml::ExtractField(const QString &data, const QString &Parameter)
{
    if (Parameter.isEmpty())
        return data;
    if (data.startsWith(Parameter)) {
        const QString first = data.section(QLatin1Char('&'), 0, 0);
        return first.contains(QLatin1Char('=')) ? first.section(QLatin1Char('='), 1, 1) : first;
    }
    const QString key = QLatin1Char('&') + Parameter + QLatin1Char('=');
    const qsizetype at = data.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype begin = at + key.size();
    const qsizetype end = data.indexOf(QLatin1Char('&'), begin);
    return end < 0 ? data.mid(begin) : data.mid(begin, end - begin);
}
