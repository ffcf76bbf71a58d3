// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feed/XmlFeedReader.h"

#include "text/HtmlEntities.h"
#include "text/HtmlText.h"
#include "text/LenientXmlReader.h"

#include <QSet>
#include <QUrl>

#include <array>
#include <cstring>
#include <expat.h>
#include <functional>

namespace XmlFeedReader {

namespace {

// More keywords than any directory field takes; the rest are dropped.
constexpr int kMaxKeywords = 200;

// The vocabularies a feed's elements come from, by namespace.
enum class Vocabulary { Rss, Atom, DublinCore, Itunes, Media, Rdf, Other };

Vocabulary vocabularyOf(QStringView uri)
{
    if (uri.isEmpty() || uri == u"http://purl.org/rss/1.0/"
        || uri == u"http://my.netscape.com/rdf/simple/0.9/"
        || uri == u"http://backend.userland.com/rss2")
        return Vocabulary::Rss;
    if (uri == u"http://www.w3.org/2005/Atom" || uri == u"http://purl.org/atom/ns#")
        return Vocabulary::Atom;
    if (uri == u"http://purl.org/dc/elements/1.1/" || uri == u"http://purl.org/dc/terms/")
        return Vocabulary::DublinCore;
    // Podcast hosts write this one in more than one case.
    if (uri.compare(u"http://www.itunes.com/dtds/podcast-1.0.dtd", Qt::CaseInsensitive) == 0)
        return Vocabulary::Itunes;
    if (uri.startsWith(u"http://search.yahoo.com/mrss"))
        return Vocabulary::Media;
    if (uri == u"http://www.w3.org/1999/02/22-rdf-syntax-ns#")
        return Vocabulary::Rdf;
    return Vocabulary::Other;
}

// What an open element is to the reading.
enum class Role { FeedContainer, Item, ItunesCategory, Other };

// The texts an element can fill, feed-level ones in the order the
// description and title take them.
enum class Field {
    Title,
    DublinCoreTitle,
    Description,
    Subtitle,
    ItunesSummary,
    ItunesSubtitle,
    Keywords,
    Category,
    CommaSeparatedKeywords,
    Site,
    ItemTitle,
    ItemLink,
    ItemDate,
};

// How an element's content turns into plain text.
enum class Construct { Plain, Html, Xhtml };

using AttributeOf = std::function<QString(QStringView)>;

bool isXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QString trimmedXml(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isXmlSpace(text.at(start)))
        ++start;
    while (end > start && isXmlSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// Builds a feed from the tokens of either reader.
class FeedBuilder
{
public:
    explicit FeedBuilder(const QString &address)
        : m_address(address)
    { }

    bool isWebPage() const { return m_root == Root::WebPage; }
    bool isCapturing() const { return m_capturing; }
    Root root() const { return m_root; }

    void start(QStringView namespaceUri, QStringView name, const AttributeOf &attribute)
    {
        const Vocabulary vocabulary = vocabularyOf(namespaceUri);
        const Role parent = m_open.isEmpty() ? Role::Other : m_open.constLast();
        const bool feedLevel = parent == Role::FeedContainer && m_openItems == 0;
        const bool itemLevel = parent == Role::Item;

        if (m_capturing) {
            m_open.append(Role::Other);
            // Markup written straight into a field ("Line<br/>two") keeps its
            // words apart, as a browser shows them.
            if (m_construct != Construct::Html && HtmlText::separatesWords(name.toString()))
                m_captured += u' ';
            return;
        }

        Role role = Role::Other;
        if (m_open.isEmpty()) {
            if (name.compare(u"html", Qt::CaseInsensitive) == 0) {
                m_root = Root::WebPage;
            } else if (name == u"rss" || (vocabulary == Vocabulary::Rdf && name == u"RDF")
                || (vocabulary == Vocabulary::Atom && name == u"feed")) {
                m_root = Root::Feed;
                role = Role::FeedContainer;
            }
        } else if (parent == Role::FeedContainer && vocabulary == Vocabulary::Rss
            && name == u"channel") {
            role = Role::FeedContainer;
        } else if (parent == Role::FeedContainer
            && ((vocabulary == Vocabulary::Rss && name == u"item")
                || (vocabulary == Vocabulary::Atom && name == u"entry"))) {
            role = Role::Item;
            ++m_openItems;
            if (m_feed.items.size() < Feed::MaxItems)
                m_feed.items.append(FeedItem());
        } else if (vocabulary == Vocabulary::Itunes && name == u"category"
            && (feedLevel || parent == Role::ItunesCategory)) {
            role = Role::ItunesCategory;
            addKeyword(attribute(u"text"));
        }
        m_open.append(role);

        if (feedLevel)
            startFeedLevel(vocabulary, name, attribute);
        else if (itemLevel)
            startItemLevel(vocabulary, name, attribute);
    }

    void characters(QStringView text)
    {
        if (m_capturing)
            m_captured += text;
    }

    void end()
    {
        if (m_open.isEmpty())
            return;
        const Role role = m_open.takeLast();
        if (role == Role::Item)
            --m_openItems;
        if (m_capturing && m_open.size() < m_captureDepth)
            finishCapture();
    }

    Feed take()
    {
        while (!m_open.isEmpty())
            end();
        const auto first = [this](std::initializer_list<Field> fields) {
            for (const Field field : fields) {
                const QString &text = m_texts.at(std::size_t(field));
                if (!text.isEmpty())
                    return text;
            }
            return QString();
        };
        m_feed.title = first({ Field::Title, Field::DublinCoreTitle });
        m_feed.description = first(
            { Field::Description, Field::Subtitle, Field::ItunesSummary, Field::ItunesSubtitle });
        const QString &keywords = m_texts.at(std::size_t(Field::Keywords));
        m_feed.keywords = keywords.isEmpty() ? m_keywords.join(QStringLiteral(", ")) : keywords;
        m_feed.site = resolved(first({ Field::Site }));
        if (m_feed.site.isEmpty())
            m_feed.site = m_atomAlternate;
        return std::move(m_feed);
    }

private:
    void startFeedLevel(Vocabulary vocabulary, QStringView name, const AttributeOf &attribute)
    {
        switch (vocabulary) {
        case Vocabulary::Rss:
            if (name == u"title")
                capture(Field::Title);
            else if (name == u"description")
                capture(Field::Description);
            else if (name == u"keywords")
                capture(Field::Keywords);
            else if (name == u"category")
                capture(Field::Category);
            else if (name == u"link")
                capture(Field::Site);
            break;
        case Vocabulary::Atom:
            if (name == u"title")
                captureConstruct(Field::Title, attribute);
            else if (name == u"subtitle" || name == u"tagline")
                captureConstruct(Field::Subtitle, attribute);
            else if (name == u"category") {
                const QString term = attribute(u"term");
                addKeyword(term.isEmpty() ? attribute(u"label") : term);
            } else if (name == u"link")
                takeFeedLink(attribute);
            break;
        case Vocabulary::DublinCore:
            if (name == u"title")
                capture(Field::DublinCoreTitle);
            else if (name == u"subject")
                capture(Field::Category);
            break;
        case Vocabulary::Itunes:
            if (name == u"summary")
                capture(Field::ItunesSummary);
            else if (name == u"subtitle")
                capture(Field::ItunesSubtitle);
            else if (name == u"keywords")
                capture(Field::CommaSeparatedKeywords);
            break;
        case Vocabulary::Media:
            if (name == u"keywords")
                capture(Field::CommaSeparatedKeywords);
            break;
        case Vocabulary::Rdf:
        case Vocabulary::Other:
            break;
        }
    }

    void startItemLevel(Vocabulary vocabulary, QStringView name, const AttributeOf &attribute)
    {
        if (m_openItems != 1 || m_feed.items.size() >= Feed::MaxItems)
            return;
        if (vocabulary == Vocabulary::Rss) {
            if (name == u"title")
                capture(Field::ItemTitle);
            else if (name == u"link")
                capture(Field::ItemLink);
            else if (name == u"pubDate")
                capture(Field::ItemDate);
        } else if (vocabulary == Vocabulary::Atom) {
            if (name == u"title") {
                captureConstruct(Field::ItemTitle, attribute);
            } else if (name == u"link") {
                if (relations(attribute).contains(QLatin1String("alternate"))
                    && m_feed.items.last().link.isEmpty())
                    m_feed.items.last().link = resolved(attribute(u"href"));
            } else if (name == u"updated" || name == u"published" || name == u"issued"
                || name == u"modified") {
                capture(Field::ItemDate);
            }
        } else if (vocabulary == Vocabulary::DublinCore && name == u"date") {
            capture(Field::ItemDate);
        }
    }

    // The relations a link names, "alternate" when it names none (Atom's rule).
    static QStringList relations(const AttributeOf &attribute)
    {
        const QString rel = attribute(u"rel").trimmed();
        if (rel.isEmpty())
            return { QStringLiteral("alternate") };
        return rel.toLower().split(u' ', Qt::SkipEmptyParts);
    }

    void takeFeedLink(const AttributeOf &attribute)
    {
        const QString href = resolved(attribute(u"href"));
        if (href.isEmpty())
            return;
        const QStringList rel = relations(attribute);
        if (rel.contains(QLatin1String("hub")))
            m_feed.addHub(href);
        if (rel.contains(QLatin1String("self")) && m_feed.self.isEmpty())
            m_feed.self = href;
        if (rel.contains(QLatin1String("alternate")) && m_atomAlternate.isEmpty())
            m_atomAlternate = href;
    }

    void capture(Field field, Construct construct = Construct::Plain, bool base64 = false)
    {
        m_capturing = true;
        m_captureField = field;
        m_construct = construct;
        m_base64 = base64;
        m_captureDepth = int(m_open.size());
        m_captured.clear();
    }

    // An Atom text construct: type "text", "html" or "xhtml" (1.0), a media
    // type and a mode of "xml", "escaped" or "base64" (0.3).
    void captureConstruct(Field field, const AttributeOf &attribute)
    {
        const QString type = attribute(u"type").trimmed().toLower();
        const QString mode = attribute(u"mode").trimmed().toLower();
        Construct construct = Construct::Plain;
        if (type == QLatin1String("xhtml") || type == QLatin1String("application/xhtml+xml")
            || (mode == QLatin1String("xml") && type.contains(QLatin1String("html"))))
            construct = Construct::Xhtml;
        else if (type.contains(QLatin1String("html")))
            construct = Construct::Html;
        capture(field, construct, mode == QLatin1String("base64"));
    }

    void finishCapture()
    {
        m_capturing = false;
        QString text = std::move(m_captured);
        m_captured = QString();
        if (m_base64)
            text = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
        switch (m_construct) {
        case Construct::Plain:
            text = trimmedXml(text);
            break;
        case Construct::Html:
            text = HtmlText::plainText(text);
            break;
        case Construct::Xhtml:
            text = HtmlText::collapseSpaces(text);
            break;
        }

        switch (m_captureField) {
        case Field::Category:
            addKeyword(text);
            return;
        case Field::CommaSeparatedKeywords:
            for (const QString &keyword : text.split(u','))
                addKeyword(keyword);
            return;
        case Field::ItemTitle:
            setOnce(m_feed.items.last().title, text);
            return;
        case Field::ItemLink:
            setOnce(m_feed.items.last().link, resolved(text));
            return;
        case Field::ItemDate:
            setOnce(m_feed.items.last().date, text);
            return;
        default:
            setOnce(m_texts[std::size_t(m_captureField)], text);
            return;
        }
    }

    static void setOnce(QString &field, const QString &text)
    {
        if (field.isEmpty())
            field = text;
    }

    void addKeyword(const QString &keyword)
    {
        const QString word = HtmlText::collapseSpaces(keyword);
        if (word.isEmpty() || m_keywords.size() >= kMaxKeywords)
            return;
        const QString folded = word.toCaseFolded();
        if (m_keywordsSeen.contains(folded))
            return;
        m_keywordsSeen.insert(folded);
        m_keywords.append(word);
    }

    QString resolved(const QString &link) const { return resolvedLink(m_address, link); }

    QString m_address;
    Feed m_feed;
    QVector<Role> m_open;
    int m_openItems = 0;
    Root m_root = Root::Other;

    bool m_capturing = false;
    Field m_captureField = Field::Title;
    Construct m_construct = Construct::Plain;
    bool m_base64 = false;
    int m_captureDepth = 0;
    QString m_captured;

    std::array<QString, std::size_t(Field::ItemDate) + 1> m_texts;
    QStringList m_keywords;
    QSet<QString> m_keywordsSeen;
    QString m_atomAlternate;
};

// Expat, the XML reader: well-formed XML only, namespaces resolved, no
// external entity ever loaded. Names arrive as "namespace\x01local".
constexpr char kNamespaceSeparator = '\x01';
constexpr int kChunkBytes = 1 << 20;

QString localOf(const char *name, QString *namespaceUri)
{
    const char *separator = std::strchr(name, kNamespaceSeparator);
    if (!separator) {
        namespaceUri->clear();
        return QString::fromUtf8(name);
    }
    *namespaceUri = QString::fromUtf8(name, separator - name);
    return QString::fromUtf8(separator + 1);
}

struct ExpatReading
{
    FeedBuilder *builder = nullptr;
    XML_Parser parser = nullptr;
};

void XMLCALL onStart(void *data, const char *name, const char **attributes)
{
    auto *reading = static_cast<ExpatReading *>(data);
    QString namespaceUri;
    const QString local = localOf(name, &namespaceUri);
    reading->builder->start(namespaceUri, local, [attributes](QStringView wanted) {
        const QByteArray key = wanted.toLatin1();
        for (const char **pair = attributes; pair[0]; pair += 2) {
            if (key == pair[0])
                return QString::fromUtf8(pair[1]);
        }
        return QString();
    });
    // A web page is told by its root; the rest of it is not needed here.
    if (reading->builder->isWebPage())
        XML_StopParser(reading->parser, XML_FALSE);
}

void XMLCALL onEnd(void *data, const char *)
{
    static_cast<ExpatReading *>(data)->builder->end();
}

void XMLCALL onCharacters(void *data, const char *text, int length)
{
    FeedBuilder *builder = static_cast<ExpatReading *>(data)->builder;
    // Most of a feed is entries' content that no field takes: left as bytes.
    if (builder->isCapturing())
        builder->characters(QString::fromUtf8(text, length));
}

// Feeds use HTML's names without declaring them; with a document type
// assumed (UseForeignDTD) the reader hands them here instead of refusing.
void XMLCALL onSkippedEntity(void *data, const char *name, int isParameterEntity)
{
    FeedBuilder *builder = static_cast<ExpatReading *>(data)->builder;
    if (isParameterEntity || !builder->isCapturing())
        return;
    const QString entity = QString::fromUtf8(name);
    const QStringView characters = HtmlEntities::characters(entity + u';');
    builder->characters(characters.isNull() ? u'&' + entity + u';' : characters.toString());
}

// False when the XML reader refused the bytes (UTF-8); the builder then holds
// a part of the document and is thrown away.
bool readWellFormed(const QByteArray &utf8, FeedBuilder &builder)
{
    // The encoding is given, so a declaration naming another cannot turn the
    // UTF-8 handed over into something else.
    XML_Parser parser = XML_ParserCreateNS("UTF-8", kNamespaceSeparator);
    if (!parser)
        return false;
    ExpatReading reading { &builder, parser };
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);
    XML_SetSkippedEntityHandler(parser, onSkippedEntity);
    XML_UseForeignDTD(parser, XML_TRUE);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);

    bool wellFormed = true;
    qsizetype at = 0;
    do {
        const int length = int(qMin<qsizetype>(kChunkBytes, utf8.size() - at));
        const bool last = at + length >= utf8.size();
        if (XML_Parse(parser, utf8.constData() + at, length, last) != XML_STATUS_OK) {
            wellFormed = XML_GetErrorCode(parser) == XML_ERROR_ABORTED;
            break;
        }
        at += length;
    } while (at < utf8.size());
    XML_ParserFree(parser);
    return wellFormed;
}

void readLeniently(const QString &text, FeedBuilder &builder)
{
    LenientXmlReader::Options options;
    options.textOnlyElements = { QStringLiteral("title"), QStringLiteral("link"),
        QStringLiteral("description"), QStringLiteral("pubDate"), QStringLiteral("guid"),
        QStringLiteral("author"), QStringLiteral("category"), QStringLiteral("comments"),
        QStringLiteral("language"), QStringLiteral("copyright"), QStringLiteral("keywords"),
        QStringLiteral("generator"), QStringLiteral("docs"), QStringLiteral("lastBuildDate"),
        QStringLiteral("managingEditor"), QStringLiteral("webMaster"), QStringLiteral("ttl") };
    options.sectionElements
        = { QStringLiteral("item"), QStringLiteral("channel"), QStringLiteral("image") };
    LenientXmlReader reader(text, options);
    for (;;) {
        switch (reader.readNext()) {
        case LenientXmlReader::Token::StartElement:
            builder.start(reader.namespaceUri(), reader.name(),
                [&reader](QStringView name) { return reader.attribute(name); });
            if (builder.isWebPage())
                return;
            break;
        case LenientXmlReader::Token::EndElement:
            builder.end();
            break;
        case LenientXmlReader::Token::Characters:
            builder.characters(reader.text());
            break;
        case LenientXmlReader::Token::EndOfDocument:
            return;
        }
    }
}

} // namespace

bool readWellFormed(const QByteArray &utf8, const QString &address, Feed *feed, Root *root)
{
    FeedBuilder builder(address);
    if (!readWellFormed(utf8, builder))
        return false;
    if (root)
        *root = builder.root();
    *feed = builder.take();
    return true;
}

Feed readLeniently(const QString &text, const QString &address, Root *root)
{
    FeedBuilder builder(address);
    readLeniently(text, builder);
    if (root)
        *root = builder.root();
    return builder.take();
}

Feed read(const QString &text, const QString &address, Root *root)
{
    FeedBuilder builder(address);
    if (!readWellFormed(text.toUtf8(), builder)) {
        builder = FeedBuilder(address);
        readLeniently(text, builder);
    }
    if (root)
        *root = builder.root();
    return builder.take();
}

} // namespace XmlFeedReader
