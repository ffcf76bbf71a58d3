#include "submit/ReplyCache.h"

#include "text/TextFile.h"

#include <QDir>
#include <QList>

namespace {

const QString kAttributes[] = { QStringLiteral("src"), QStringLiteral("href"),
    QStringLiteral("background"), QStringLiteral("action") };

const QString kJoiners[] = { QStringLiteral("=\""), QStringLiteral(" =\""), QStringLiteral("= \""),
    QStringLiteral(" = \""), QStringLiteral("='"), QStringLiteral(" ='"), QStringLiteral("= '"),
    QStringLiteral(" = '"), QStringLiteral("="), QStringLiteral(" ="), QStringLiteral("= "),
    QStringLiteral(" = ") };

// Original text further than this from the attribute name that starts a
// piece is never part of any replacement: a pattern spans at most the name,
// a joiner and "!http://" (22 characters), and text inserted after a joiner
// ends in "/" followed by the original text.
constexpr qsizetype kHeadLength = 64;

// The patterns of one attribute and joiner, and what they become for a host.
struct Pass
{
    QString p; // attribute + joiner
    QString absolute; // p + "http://"
    QString protectedAbsolute; // p + "!http://"
    QString rootRelative; // p + "/"
    QString rootRelativeRewritten; // p + "http://" + host + "/"
    QString letterPrefix; // p + "!http://" + host + "/"
};

// The replacement sequence, applied to small pieces of the page.
class Rewriter
{
public:
    explicit Rewriter(const QString &host)
    {
        for (int a = 0; a < 4; ++a) {
            for (const QString &joiner : kJoiners) {
                Pass pass;
                pass.p = kAttributes[a] + joiner;
                pass.absolute = pass.p + QStringLiteral("http://");
                pass.protectedAbsolute = pass.p + QStringLiteral("!http://");
                pass.rootRelative = pass.p + QLatin1Char('/');
                pass.rootRelativeRewritten = pass.absolute + host + QLatin1Char('/');
                pass.letterPrefix = pass.protectedAbsolute + host + QLatin1Char('/');
                m_passes[a].append(pass);
            }
        }
    }

    void rewrite(QString &piece) const
    {
        for (int a = 0; a < 4; ++a) {
            if (!piece.contains(kAttributes[a]))
                continue;
            for (const Pass &pass : m_passes[a]) {
                if (piece.contains(pass.p))
                    rewrite(piece, pass);
            }
        }
    }

private:
    // A pattern that is not in the piece cannot appear through its own pass,
    // so looking for it first changes nothing but the time taken.
    static void rewrite(QString &piece, const Pass &pass)
    {
        piece.replace(pass.absolute, pass.protectedAbsolute);
        QString letters = lettersAfter(piece, pass.p);
        for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
            for (const QChar c : { QChar(letter).toUpper(), QChar(letter) }) {
                if (!letters.contains(c))
                    continue;
                piece.replace(pass.p + c, pass.letterPrefix + c);
                letters = lettersAfter(piece, pass.p);
            }
        }
        piece.replace(pass.protectedAbsolute, pass.p + QStringLiteral("http://"));
        piece.replace(pass.rootRelative, pass.rootRelativeRewritten);
    }

    // The characters that follow an occurrence of p in the piece.
    static QString lettersAfter(const QString &piece, const QString &p)
    {
        QString letters;
        for (qsizetype i = piece.indexOf(p); i >= 0; i = piece.indexOf(p, i + 1)) {
            if (i + p.size() < piece.size())
                letters += piece[i + p.size()];
        }
        return letters;
    }

    QList<Pass> m_passes[4];
};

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

QString rewriteLinks(const QString &text, const QString &host)
{
    // Every replacement starts at an attribute name and only reaches a few
    // characters past it, so the page is cut at each name and the sequence
    // is run on the start of each piece alone; the rest is copied.
    const QList<Occurrence> names = attributeNames(text);
    const Rewriter rewriter(host);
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
        rewriter.rewrite(head);
        out += head;
        out += QStringView(text).mid(headEnd, end - headEnd);
    }
    out.replace(QStringLiteral("<a "), QStringLiteral("<a target=_blank "));
    out.replace(QStringLiteral("<A "), QStringLiteral("<A target=_blank "));
    return out;
}

QString cacheFileName(const QString &host)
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

QString saveReplyPage(const QString &replyBody, const QString &host, const QString &cacheFolder)
{
    QDir().mkpath(cacheFolder);
    const QString path
        = cacheFolder + QLatin1Char('/') + cacheFileName(host) + QStringLiteral(".html");
    return writeTextFile(path, rewriteLinks(replyBody, host)) ? path : QString();
}
