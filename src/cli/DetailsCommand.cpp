// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/DetailsCommand.h"

#include "cli/CommandText.h"
#include "cli/OneLine.h"
#include "feed/FeedDownload.h"
#include "feed/FeedReader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

// Reads one feed, from the web or from a local file, and prints what it says about itself as
// aligned text or as one JSON object. start puts the work on the event loop, where the address's
// prefix chooses between download and readFile, anything but http or https being taken for a local
// path. Either way may meet a web page that names a feed; foundOnPage then makes the named address
// the current one. Both ways end in print, with exit status 0, or in fail, with NoFeed. Results go
// to standard output, notices and problems to standard error.
bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A feed's text on one terminal line: its line breaks and tabs as spaces,
// any other control character (an escape sequence) as "?".
QString printable(QString text)
{
    // Each break or tab is replaced before oneLine sees the text, and one for one, so "a\r\nb"
    // becomes "a", two spaces and "b". The parameter is a copy, which leaves the caller's string
    // as it was.
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    return oneLine(text);
}

} // namespace

// m_options.feedUrl keeps the address as typed, while m_feedAddress starts equal to it and changes
// once a page has named a feed. The difference between the two is how readFile knows that a page
// has been followed.
DetailsCommand::DetailsCommand(
    const CommandOptions &options, const HttpTimeouts &timeouts, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_timeouts(timeouts)
    , m_feedAddress(options.feedUrl)
{ }

DetailsCommand::~DetailsCommand() = default;

void DetailsCommand::start()
{
    // Every outcome comes from the event loop, as the engines' do.
    QTimer::singleShot(0, this, [this] {
        // Read when the timer fires, after the caller has returned from start, so a connection to
        // done made just after start still gets the signal.
        if (isWebAddress(m_feedAddress))
            download(m_feedAddress);
        else
            readFile(m_feedAddress);
    });
}

void DetailsCommand::readFile(const QString &path)
{
    // toLocalFile also decodes the URL, so "%20" in it becomes a space. A plain path is taken as
    // it stands, and a percent sign in a file name keeps its meaning.
    const QString localPath = path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        ? QUrl(path).toLocalFile()
        : path;
    QFile file(localPath);
    // The folder test comes first, so a folder is never opened and errorString has nothing to say
    // about it. That is why the message below brings its own words for a folder.
    if (QFileInfo(localPath).isDir() || !file.open(QIODevice::ReadOnly)) {
        const TranslatableText why = QFileInfo(localPath).isDir()
            ? commandText(QT_TRANSLATE_NOOP("CommandLine", "it is a folder"))
            : TranslatableText(file.errorString());
        fail(commandText(QT_TRANSLATE_NOOP("CommandLine", "cannot read the feed %1: %2"),
                 { oneLine(localPath), why }),
            QStringLiteral("unreadable-file"));
        return;
    }
    FeedReader::Source source;
    // The reader is given an absolute file URL even when the path was typed relative to the
    // current folder.
    source.address = QUrl::fromLocalFile(QFileInfo(localPath).absoluteFilePath()).toString();
    const FeedReading reading = FeedReader::read(file.readAll(), source);
    // WebPage alone leaves the switch and goes on below; the other kinds print or fail and return,
    // so done is not emitted twice.
    switch (reading.kind) {
    case FeedReading::Kind::Feed:
        print(reading.feed);
        return;
    case FeedReading::Kind::UnreadableEncoding:
        fail(commandText(QT_TRANSLATE_NOOP("CommandLine",
                             "the feed %1 is written in the encoding \"%2\", which this "
                             "computer cannot read"),
                 { oneLine(localPath), oneLine(reading.encoding) }),
            QStringLiteral("rejected"));
        return;
    case FeedReading::Kind::NotAFeed:
        fail(commandText(
                 QT_TRANSLATE_NOOP("CommandLine", "%1 is not a feed"), { oneLine(localPath) }),
            QStringLiteral("not-a-feed"));
        return;
    case FeedReading::Kind::WebPage:
        break;
    }
    if (reading.feedLink.isEmpty()) {
        fail(commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 is a web page that names no feed"),
                 { oneLine(localPath) }),
            QStringLiteral("rejected"));
        return;
    }
    // A page read once names a feed once: a local page naming another
    // local page is no feed.
    if (m_feedAddress != m_options.feedUrl) {
        fail(commandText(QT_TRANSLATE_NOOP(
                             "CommandLine", "the feed named by the page at %1 is a web page too"),
                 { oneLine(m_options.feedUrl) }),
            QStringLiteral("rejected"));
        return;
    }
    // Has to come before the next read: print shows m_feedAddress as the feed's address, and the
    // check above compares it. For a page.html that names feed.xml, feedUrl stays page.html and
    // m_feedAddress becomes feed.xml.
    foundOnPage(reading.feedLink);
    if (isWebAddress(reading.feedLink))
        download(reading.feedLink);
    else
        readFile(reading.feedLink);
}

void DetailsCommand::download(const QString &address)
{
    // The command owns the download as its parent. The pointer is kept so that the failure handler
    // can ask it for the address, the words and the kind of the failure.
    m_download = new FeedDownload(this);
    m_download->setFeedRequired(true);
    // The signals are connected before start is called, so none can be missed. When the download
    // reports a feed named by a page, foundOnPage changes m_feedAddress, which print then shows.
    connect(m_download, &FeedDownload::feedFound, this, &DetailsCommand::foundOnPage);
    connect(m_download, &FeedDownload::succeeded, this, &DetailsCommand::print);
    connect(m_download, &FeedDownload::failed, this, [this] {
        fail(commandText(QT_TRANSLATE_NOOP("CommandLine", "cannot read the feed %1: %2"),
                 { oneLine(m_download->currentAddress()), m_download->failureWords() }),
            m_download->failureKind());
    });
    m_download->start(address, m_timeouts);
}

void DetailsCommand::foundOnPage(const QString &address)
{
    // Called from both readFile and download. The notice goes to standard error, which keeps
    // standard output to the result alone, also with JSON.
    m_feedAddress = address;
    std::fprintf(stderr, "%s\n",
        qUtf8Printable(
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Found the feed %1 on that page"),
                { oneLine(address) })
                .translated()));
}

void DetailsCommand::print(const Feed &feed)
{
    if (m_options.json) {
        // The texts go in unchanged, without printable, because the JSON writer escapes line
        // breaks and control characters itself. QJsonObject writes its keys sorted by name, so the
        // order of these inserts does not show in the output.
        QJsonObject object;
        object.insert(QStringLiteral("feed"), m_feedAddress);
        object.insert(QStringLiteral("title"), feed.title);
        object.insert(QStringLiteral("description"), feed.description);
        object.insert(QStringLiteral("keywords"), feed.keywords);
        object.insert(QStringLiteral("encoding"), feed.encoding);
        object.insert(QStringLiteral("site"), feed.site);
        object.insert(QStringLiteral("self"), feed.self);
        object.insert(QStringLiteral("hubs"), QJsonArray::fromStringList(feed.hubs));
        std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
        // Compact JSON ends without a line break, so one is added to make the object a whole line.
        std::fputc('\n', stdout);
    } else {
        const QList<QString> labels {
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Feed:")).translated(),
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Title:")).translated(),
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Description:")).translated(),
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Keywords:")).translated(),
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Encoding:")).translated(),
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Site:")).translated(),
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Self:")).translated(),
            commandText(QT_TRANSLATE_NOOP("CommandLine", "Hubs:")).translated(),
        };
        // The values start in one column, after the longest label of the
        // user's language.
        qsizetype width = 13;
        // One more than the label's length leaves a space before the value. "Description:" has 12
        // characters and gives the starting width of 13; a translated label of 15 would move the
        // column to 16.
        for (const QString &label : labels)
            width = qMax(width, label.size() + 1);
        const auto line = [width](const QString &label, const QString &value) {
            // An empty value prints the label alone, without the padding that would leave spaces
            // at the line's end.
            if (value.isEmpty())
                std::printf("%s\n", qUtf8Printable(label));
            else
                std::printf("%s%s\n", qUtf8Printable(label.leftJustified(width)),
                    qUtf8Printable(printable(value)));
        };
        line(labels.at(0), m_feedAddress);
        line(labels.at(1), feed.title);
        line(labels.at(2), feed.description);
        line(labels.at(3), feed.keywords);
        line(labels.at(4), feed.encoding);
        line(labels.at(5), feed.site);
        line(labels.at(6), feed.self);
        // The loop below prints nothing for an empty list, so the label is printed here and the
        // output still has its "Hubs:" line.
        if (feed.hubs.isEmpty())
            line(labels.at(7), QString());
        // The first hub stands beside the label; later ones get an empty label, which
        // leftJustified fills with spaces so that they line up under the first.
        for (qsizetype i = 0; i < feed.hubs.size(); ++i)
            line(i == 0 ? labels.at(7) : QString(), feed.hubs.at(i));
    }
    // Flushed before done is emitted, so the text is out before a receiver ends the program.
    std::fflush(stdout);
    emit done(0);
}

void DetailsCommand::fail(const TranslatableText &message, const QString &reason)
{
    // One line in either language, whatever a server put in an address.
    std::fprintf(stderr, "quillmere-submit: %s\n", qUtf8Printable(oneLine(message.translated())));
    // A program reading the JSON learns of the failure there too, and why.
    if (m_options.json) {
        // The JSON carries the English text and a fixed reason name, so a program reading it does
        // not depend on the user's language.
        const QJsonObject error { { QStringLiteral("error"), oneLine(message.english()) },
            { QStringLiteral("reason"), reason } };
        std::fputs(QJsonDocument(error).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // fail can be running inside the download's failed signal. Queuing done lets that handler
    // return before a receiver acts on it, and with this as context the timer does nothing if the
    // command is gone by then.
    QTimer::singleShot(0, this, [this] { emit done(NoFeed); });
}
