#include "feed/XmlFeedReader.h"

#include "text/HtmlEntities.h"
#include "text/HtmlText.h"
#include "text/LenientXmlReader.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <array>
#include <functional>

namespace XmlFeedReader {

namespace {

// A feed can list any number of entries; past this many the rest are read
// (their bytes still count) but not kept.
constexpr int kMaxItems = 10000;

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
            if (m_feed.items.size() < kMaxItems)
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
        if (m_openItems != 1 || m_feed.items.size() >= kMaxItems)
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
        if (rel.contains(QLatin1String("hub")) && !m_feed.hubs.contains(href))
            m_feed.hubs.append(href);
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
        if (word.isEmpty())
            return;
        for (const QString &known : qAsConst(m_keywords)) {
            if (known.compare(word, Qt::CaseInsensitive) == 0)
                return;
        }
        m_keywords.append(word);
    }

    QString resolved(const QString &link) const
    {
        const QString trimmed = link.trimmed();
        if (trimmed.isEmpty() || m_address.isEmpty())
            return trimmed;
        const QUrl url(trimmed);
        if (!url.isRelative())
            return trimmed;
        return QUrl(m_address).resolved(url).toString();
    }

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
    QString m_atomAlternate;
};

// HTML's names for the references a feed uses without declaring them. What
// the reader gets back is read as markup, so "<" and "&" go back as
// character references.
class HtmlEntityResolver : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString &name) override
    {
        const QStringView characters = HtmlEntities::characters(name + u';');
        if (characters.isNull())
            return {};
        QString text;
        for (const QChar c : characters) {
            if (c == u'<')
                text += QLatin1String("&#60;");
            else if (c == u'&')
                text += QLatin1String("&#38;");
            else
                text += c;
        }
        return text;
    }
};

// False when the XML reader refused the document; the builder then holds a
// part of it and is thrown away.
bool readWellFormed(const QString &text, FeedBuilder &builder)
{
    QXmlStreamReader xml(text);
    HtmlEntityResolver resolver;
    xml.setEntityResolver(&resolver);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = xml.attributes();
            builder.start(xml.namespaceUri(), xml.name(), [&attributes](QStringView name) {
                for (const QXmlStreamAttribute &attribute : attributes) {
                    if (attribute.namespaceUri().isEmpty() && attribute.name() == name)
                        return attribute.value().toString();
                }
                return QString();
            });
            if (builder.isWebPage())
                return true;
            break;
        }
        case QXmlStreamReader::EndElement:
            builder.end();
            break;
        case QXmlStreamReader::Characters:
            builder.characters(xml.text());
            break;
        default:
            break;
        }
    }
    return !xml.hasError();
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

Feed read(const QString &text, const QString &address, Root *root)
{
    FeedBuilder builder(address);
    if (!readWellFormed(text, builder)) {
        builder = FeedBuilder(address);
        readLeniently(text, builder);
    }
    if (root)
        *root = builder.root();
    return builder.take();
}

} // namespace XmlFeedReader
