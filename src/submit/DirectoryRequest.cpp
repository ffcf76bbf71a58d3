// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/DirectoryRequest.h"

#include "http/HttpAddress.h"
#include "http/UrlEncoding.h"
#include "submit/IndexNowKey.h"
#include "submit/IndexNowRecord.h"
#include "submit/PingBody.h"
#include "text/SingleByteCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>

namespace {

using Placeholders = QList<QPair<QString, QString>>;

// The character set a directory's values are sent in.
enum class FormCharset { SingleByte, Utf8 };

// A script that names no character set, or one other than UTF-8, gets the
// single-byte encoding the shipped catalogue was written for.
FormCharset charsetOf(const DirectoryScript &script)
{
    const QString name = script.charset.trimmed();
    if (name.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0)
        return FormCharset::Utf8;
    return FormCharset::SingleByte;
}

// Values are percent-encoded first, so no value can bring in another
// placeholder's braces.
QString fillPlaceholders(QString text, const Placeholders &values, FormCharset charset)
{
    for (const auto &[placeholder, value] : values) {
        // Most locations name no placeholder: nothing to encode for them.
        if (!text.contains(placeholder))
            continue;
        text.replace(
            placeholder, charset == FormCharset::Utf8 ? urlEncodeUtf8(value) : urlEncode(value));
    }
    return text;
}

Placeholders automaticValues(const Submission &submission)
{
    return { { QStringLiteral("{url}"), submission.feedUrl },
        { QStringLiteral("{name}"), submission.name } };
}

} // namespace

QString webSubPublishForm()
{
    return QStringLiteral("hub.mode=publish&hub.url={url}");
}

DirectoryRequest pingRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission)
{
    return { fillPlaceholders(location, automaticValues(submission), charsetOf(script)),
        pingBody(submission.name, submission.feedUrl) };
}

DirectoryRequest extendedPingRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission)
{
    const QString site = submission.siteUrl.isEmpty() ? submission.feedUrl : submission.siteUrl;
    const QString changedPage
        = submission.itemLinks.isEmpty() || submission.itemLinks.first().isEmpty()
        ? site
        : submission.itemLinks.first();
    return { fillPlaceholders(location, automaticValues(submission), charsetOf(script)),
        extendedPingBody(submission.name, site, changedPage, submission.feedUrl), {} };
}

DirectoryRequest indexNowRequest(
    const DirectoryScript &, const QString &location, const Submission &submission)
{
    const QStringList urls = submission.indexNowUrls.isEmpty()
        ? IndexNowRecord(QString()).urlsToSubmit(submission.feedUrl, submission.itemLinks)
        : submission.indexNowUrls;
    QJsonObject request;
    request.insert(QStringLiteral("host"), HttpAddress::parse(submission.feedUrl).host.toLower());
    request.insert(QStringLiteral("key"), submission.indexNowKey);
    request.insert(QStringLiteral("keyLocation"),
        IndexNowKey::fileAddress(submission.feedUrl, submission.indexNowKey));
    request.insert(QStringLiteral("urlList"), QJsonArray::fromStringList(urls));
    // The client sends text one byte a character: the UTF-8 bytes go as they are.
    const QByteArray json = QJsonDocument(request).toJson(QJsonDocument::Compact);
    // The location is the engine's own: nothing of the feed goes into it.
    return { location, SingleByteCodec::decode(json),
        QStringLiteral("application/json; charset=utf-8") };
}

DirectoryRequest indexNowKeyFileRequest(const Submission &submission)
{
    return { IndexNowKey::fileAddress(submission.feedUrl, submission.indexNowKey), {}, {} };
}

DirectoryRequest webSubRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission)
{
    // Subscribers know the feed by the address it gives itself.
    const Placeholders values { { QStringLiteral("{url}"), submission.topicUrl() },
        { QStringLiteral("{name}"), submission.name } };
    const FormCharset charset = charsetOf(script);
    const QString form = script.post.isEmpty() ? webSubPublishForm() : script.post;
    return { fillPlaceholders(location, values, charset), fillPlaceholders(form, values, charset) };
}

DirectoryRequest getRequest(
    const DirectoryScript &, const QString &location, const Submission &submission)
{
    // Addresses are UTF-8 today whatever the script says.
    return { fillPlaceholders(location, automaticValues(submission), FormCharset::Utf8),
        QString() };
}

DirectoryRequest formRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission)
{
    const Placeholders values {
        { QStringLiteral("{author}"), submission.name },
        { QStringLiteral("{email}"), submission.email },
        { QStringLiteral("{title}"), submission.title },
        { QStringLiteral("{url}"), submission.feedUrl },
        { QStringLiteral("{description}"), submission.description },
        { QStringLiteral("{keywords}"), submission.keywords },
    };
    const FormCharset charset = charsetOf(script);
    return { fillPlaceholders(location, values, charset),
        script.post.isEmpty() ? QString() : fillPlaceholders(script.post, values, charset) };
}
