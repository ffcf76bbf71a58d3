#include "net/modSaveResult.h"

#include "net/modSaveBuffer.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QList>

namespace {

const QString kAttributes[] = { QStringLiteral("src"), QStringLiteral("href"),
                                QStringLiteral("background"), QStringLiteral("action") };

const QString kJoiners[] = { QStringLiteral("=\""), QStringLiteral(" =\""), QStringLiteral("= \""),
                             QStringLiteral(" = \""), QStringLiteral("='"), QStringLiteral(" ='"),
                             QStringLiteral("= '"), QStringLiteral(" = '"), QStringLiteral("="),
                             QStringLiteral(" ="), QStringLiteral("= "), QStringLiteral(" = ") };

// Original text further than this from the attribute name that starts a
// piece is never part of any replacement: a pattern spans at most the name,
// a joiner and "!http://" (22 characters), and text inserted after a joiner
// ends in "/" followed by the original text.
constexpr qsizetype kHeadLength = 64;

// The replacement sequence for one attribute, on a small piece of the page.
// A pattern that is not in the piece cannot appear through that pattern's own
// pass, so testing for it first changes nothing but the time taken.
void rewriteAttribute(QString &piece, const QString &attribute, const QString &host)
{
    if (!piece.contains(attribute))
        return;
    const QString http = QStringLiteral("http://");
    const QString marked = QStringLiteral("!http://");
    for (const QString &joiner : kJoiners) {
        const QString p = attribute + joiner;
        if (!piece.contains(p))
            continue;
        piece.replace(p + http, p + marked);
        for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
            for (const QChar c : { QChar(letter).toUpper(), QChar(letter) }) {
                const QString pattern = p + c;
                if (piece.contains(pattern))
                    piece.replace(pattern, p + marked + host + QLatin1Char('/') + c);
            }
        }
        piece.replace(p + marked, p + http);
        piece.replace(p + QLatin1Char('/'), p + http + host + QLatin1Char('/'));
    }
}

struct Occurrence
{
    qsizetype position;
    int attribute;
};

// Every place an attribute name starts. The names cannot overlap one another,
// so one scan finds them all.
QList<Occurrence> attributeNames(const QString &text)
{
    QList<Occurrence> found;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        int attribute = -1;
        switch (text[i].unicode()) {
        case u's':
            attribute = 0;
            break;
        case u'h':
            attribute = 1;
            break;
        case u'b':
            attribute = 2;
            break;
        case u'a':
            attribute = 3;
            break;
        default:
            continue;
        }
        const QString &name = kAttributes[attribute];
        if (QStringView(text).mid(i, name.size()) == name) {
            found.append({ i, attribute });
            i += name.size() - 1;
        }
    }
    return found;
}

// A piece that is exactly a name and a joiner: its pattern can run on into
// the next piece ("src=" then "src=..." matches "src=s"), so the two are
// worked on together.
bool isBare(const QString &text, const Occurrence &occurrence, qsizetype end)
{
    const qsizetype start = occurrence.position + kAttributes[occurrence.attribute].size();
    const QStringView rest = QStringView(text).mid(start, end - start);
    for (const QString &joiner : kJoiners) {
        if (rest == joiner)
            return true;
    }
    return false;
}

} // namespace

QString RewriteLinks(const QString &text, const QString &host)
{
    // Every replacement starts at an attribute name and only reaches a few
    // characters past it, so the page is cut at each name and the sequence
    // is run on the start of each piece alone; the rest is copied.
    const QList<Occurrence> names = attributeNames(text);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    out += QStringView(text).left(names.isEmpty() ? text.size() : names.first().position);
    for (qsizetype k = 0; k < names.size(); ++k) {
        const qsizetype groupStart = names[k].position;
        auto pieceEnd = [&](qsizetype i) {
            return i + 1 < names.size() ? names[i + 1].position : text.size();
        };
        while (k + 1 < names.size() && isBare(text, names[k], pieceEnd(k)))
            ++k;
        const qsizetype end = pieceEnd(k);
        const qsizetype headEnd = qMin(end, names[k].position + kHeadLength);
        QString head = text.mid(groupStart, headEnd - groupStart);
        for (const QString &attribute : kAttributes)
            rewriteAttribute(head, attribute, host);
        out += head;
        out += QStringView(text).mid(headEnd, end - headEnd);
    }
    out.replace(QStringLiteral("<a "), QStringLiteral("<a target=_blank "));
    out.replace(QStringLiteral("<A "), QStringLiteral("<A target=_blank "));
    return out;
}

QString CacheFileName(const QString &host)
{
    QString name = host;
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    bool onlyDots = true;
    for (const QChar c : name)
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots)
        name.prepend(QLatin1Char('_'));
    return name;
}

QString SaveResult(const QString &replyBody, const QString &host)
{
    const QString cache = ProgramFolder::cachePath();
    QDir().mkpath(cache);
    const QString path = cache + QLatin1Char('/') + CacheFileName(host) + QStringLiteral(".html");
    SaveBuffer(RewriteLinks(replyBody, host), path);
    return path;
}
