// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ReplyCache.h"
#include "submit/ReplyPageStore.h"
#include "text/TextFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A value that starts with a scheme ("https:", "mailto:", "a+b.c-d:"): a
// letter, then letters, digits, "+", "-" or ".", then ":".
bool startsWithScheme(const QString &text, qsizetype at)
{
    static const QRegularExpression scheme(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme
        .match(text, at, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}

// As QString::replace, except that an occurrence keep(text, position) holds
// for is left as it is (and, as a replaced one would be, skipped over).
template <typename Keep>
void replaceUnless(QString &text, const QString &before, const QString &after, Keep keep)
{
    QString out;
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(before); at >= 0;
         at = text.indexOf(before, at + before.size())) {
        if (keep(text, at))
            continue;
        out += text.mid(done, at - done) + after;
        done = at + before.size();
    }
    text = out + text.mid(done);
}

// The replacement sequence as it reads, pass by pass over the whole text:
// the reference the one-pass version must equal. Its two exceptions to the
// plain sequence: a value that starts with a scheme is not given the host
// (nor, as "http://" already was, is it changed at all), and neither is a
// value that starts with "//".
QString rewriteLinksLiteral(QString text, const QString &host)
{
    const QStringList attributes { "src", "href", "background", "action" };
    const QStringList joiners { "=\"", " =\"", "= \"", " = \"", "='", " ='", "= '", " = '", "=",
        " =", "= ", " = " };
    for (const QString &attribute : attributes) {
        for (const QString &joiner : joiners) {
            const QString p = attribute + joiner;
            const auto scheme = [&p](const QString &t, qsizetype at) {
                return startsWithScheme(t, at + p.size());
            };
            const auto networkPath = [&p](const QString &t, qsizetype at) {
                return t.mid(at + p.size(), 2) == QLatin1String("//");
            };
            text.replace(p + "http://", p + "!http://");
            for (char letter = 'a'; letter <= 'z'; ++letter) {
                for (const QChar c : { QChar(letter).toUpper(), QChar(letter) })
                    replaceUnless(text, p + c, p + "!http://" + host + "/" + c, scheme);
            }
            text.replace(p + "!http://", p + "http://");
            replaceUnless(text, p + "/", p + "http://" + host + "/", networkPath);
        }
    }
    text.replace("<a ", "<a target=_blank ");
    text.replace("<A ", "<A target=_blank ");
    return text;
}

const QStringList kPieces { "src", "href", "background", "action", "=", "\"", "'", " ", "/", "!",
    "http://", "h", "t", "p", ":", "<a ", "<A ", "a", "s", "S", "r", "c", "b", "x", "Z", "1", "#",
    ".", "\t", "\n", "src=\"", "href='", "src=", " = \"", "<img ", "!http://", "HREF=" };

// Few pieces, so names, joiners and markers run into one another often.
const QStringList kDensePieces { "src=\"", "src=", "src", "s", "S", "/", "h", "!http://", "http://",
    "http:/", "=", " ", "\"", "href=", "a", "<a ", "ttp://" };

QString randomText(QRandomGenerator &random, int pieces, const QStringList &from = kPieces)
{
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += from[random.bounded(from.size())];
    return text;
}

// Pieces that make values naming schemes, near misses and "//" often.
const QStringList kSchemePieces { "href=\"", "src=", "action='",
    "href = ", "https:", "mailto:", "a+b.c-d:", "h", "t", "p", "s", ":", "//", "/", "_", " ", "1",
    "\"", "http://", "!http://", "src", "=", "<a " };

const QStringList kHosts { "www.example.com", "", "h", "a=\"b", "src=", "src=\"", "src=\"/",
    "x src=\"http:", "src=\"http:/", "href='", "background = 'x", "<a ", "src=src=\"a",
    "action=!http://", "s", "src=\"s" };

} // namespace

class tst_ReplyCache : public QObject
{
    Q_OBJECT
private slots:
    void rewriteLinks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("expected");
        const QString h = "http://dir.example/";
        QTest::newRow("relative") << "<a href=\"about.html\">"
                                  << "<a target=_blank href=\"" + h + "about.html\">";
        QTest::newRow("capital first letter once") << "<img src=\"Logo.gif\">"
                                                   << "<img src=\"" + h + "Logo.gif\">";
        QTest::newRow("root relative") << "<img src=\"/img/a.gif\">"
                                       << "<img src=\"" + h + "img/a.gif\">";
        QTest::newRow("absolute unchanged") << "<a href=\"http://other.example/x\">"
                                            << "<a target=_blank href=\"http://other.example/x\">";
        QTest::newRow("spaced joiner") << "href = \"x.html\""
                                       << "href = \"" + h + "x.html\"";
        QTest::newRow("single quoted spaced") << "href= 'x'"
                                              << "href= '" + h + "x'";
        QTest::newRow("unquoted") << "action =go.php"
                                  << "action =" + h + "go.php";
        QTest::newRow("capital attribute untouched") << "HREF=\"x\""
                                                     << "HREF=\"x\"";
        QTest::newRow("two spaces untouched") << "href  =\"x\""
                                              << "href  =\"x\"";
        QTest::newRow("digit, dot, hash untouched") << "src=\"1.gif\" href=\"./a\" href=\"#top\""
                                                    << "src=\"1.gif\" href=\"./a\" href=\"#top\"";
        QTest::newRow("https kept") << "<a href=\"https://other.example/x\">"
                                    << "<a target=_blank href=\"https://other.example/x\">";
        QTest::newRow("mailto kept") << "href=\"mailto:a@b\""
                                     << "href=\"mailto:a@b\"";
        QTest::newRow("ftp, javascript, capitals kept")
            << "src='ftp:x' action=javascript:go() href = \"HTTPS://X\""
            << "src='ftp:x' action=javascript:go() href = \"HTTPS://X\"";
        QTest::newRow("scheme of letters, digits, plus, minus, dot kept") << "href=\"a1+b.c-d:x\""
                                                                          << "href=\"a1+b.c-d:x\"";
        QTest::newRow("network path kept") << "<img src=\"//cdn.example/a.gif\"> href= '//x'"
                                           << "<img src=\"//cdn.example/a.gif\"> href= '//x'";
        QTest::newRow("unquoted network path kept") << "action=//x/go"
                                                    << "action=//x/go";
        QTest::newRow("colon after a blank or underscore is no scheme")
            << "href=\"a b:c\" href=\"a_b:c\""
            << "href=\"" + h + "a b:c\" href=\"" + h + "a_b:c\"";
        QTest::newRow("slashes later in a root-relative value") << "src=\"/a//b\""
                                                                << "src=\"" + h + "a//b\"";
        QTest::newRow("lone slash at the end") << "src=/"
                                               << "src=" + h;
        QTest::newRow("anchor forms") << "<a\thref=x><A b><abbr><area >"
                                      << "<a\thref=" + h + "x><A target=_blank b><abbr><area >";
    }
    void rewriteLinks()
    {
        QFETCH(QString, page);
        QFETCH(QString, expected);
        QCOMPARE(::rewriteLinks(page, "dir.example"), expected);
        QCOMPARE(rewriteLinksLiteral(page, "dir.example"), expected);
    }

    void rewriteLinks_trickyOverlaps_matchLiteral_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("name right after joiner") << "src=\"src=\"s";
        QTest::newRow("chain of names") << "src=\"src=\"src=\"src=\"abc";
        QTest::newRow("chain of mixed names") << "href=src=href=src=\"/x src='a";
        QTest::newRow("marker in page") << "src=\"!http://x src=!http://";
        QTest::newRow("name at end") << "xx src=";
        QTest::newRow("no names") << "<a <A <a";
        QTest::newRow("long tail") << "src=\"a" + QString(500, QLatin1Char('z')) + "href=/";
        QTest::newRow("scheme longer than a piece's head") << "src=\"a"
                + QString(500, QLatin1Char('z')) + ":x href=\"b" + QString(500, 'y') + "\"";
        QTest::newRow("scheme running over names") << "href=a" + QString("src").repeated(40) + ":x";
        QTest::newRow("network path split by a name") << "href=/src=/src=//x";
        QTest::newRow("scheme right after joiner name") << "src=src:x src=\"href='https:";
    }
    void rewriteLinks_trickyOverlaps_matchLiteral()
    {
        QFETCH(QString, page);
        for (const QString &host : kHosts)
            QCOMPARE(::rewriteLinks(page, host), rewriteLinksLiteral(page, host));
    }

    void rewriteLinks_randomPagesAndHosts_matchLiteral()
    {
        QRandomGenerator random(20261216);
        for (int round = 0; round < 3000; ++round) {
            const QString page = randomText(random, 1 + random.bounded(60));
            const QString host = round % 3 == 0 ? randomText(random, random.bounded(6))
                                                : kHosts[random.bounded(kHosts.size())];
            const QString fast = ::rewriteLinks(page, host);
            const QString literal = rewriteLinksLiteral(page, host);
            if (fast != literal)
                qWarning() << "page" << page << "host" << host;
            QCOMPARE(fast, literal);
        }
    }

    void rewriteLinks_denseRandomPagesAndHosts_matchLiteral()
    {
        QRandomGenerator random(1216);
        for (int round = 0; round < 2000; ++round) {
            const QString page = randomText(random, 1 + random.bounded(30), kDensePieces);
            const QString host = randomText(random, random.bounded(4), kDensePieces);
            const QString fast = ::rewriteLinks(page, host);
            const QString literal = rewriteLinksLiteral(page, host);
            if (fast != literal)
                qWarning() << "page" << page << "host" << host;
            QCOMPARE(fast, literal);
        }
    }

    void rewriteLinks_randomPagesWithSchemes_matchLiteral()
    {
        QRandomGenerator random(3986);
        for (int round = 0; round < 3000; ++round) {
            const QString page = randomText(random, 1 + random.bounded(40), kSchemePieces);
            const QString host = round % 2 == 0
                ? randomText(random, random.bounded(4), kSchemePieces)
                : kHosts[random.bounded(kHosts.size())];
            const QString fast = ::rewriteLinks(page, host);
            const QString literal = rewriteLinksLiteral(page, host);
            if (fast != literal)
                qWarning() << "page" << page << "host" << host;
            QCOMPARE(fast, literal);
        }
    }

    // Runs of bare names form one long piece, which is looked through once
    // for the patterns it holds; hosts holding a name take the other way.
    void rewriteLinks_longRunsOfBareNames_matchLiteral()
    {
        const QStringList bare { "src=", "src =", "src= ", "href=", "href = ", "action=",
            "background=", "src=\"", "s", "/", "h", "http://", "!http://", "<a " };
        QRandomGenerator random(4242);
        for (int round = 0; round < 300; ++round) {
            QString page;
            while (page.size() < 300 + random.bounded(700)) {
                const int pick = random.bounded(100);
                page += pick < 70 ? bare[pick % 8] : bare[8 + pick % 6];
            }
            const QString host = kHosts[random.bounded(kHosts.size())];
            const QString fast = ::rewriteLinks(page, host);
            const QString literal = rewriteLinksLiteral(page, host);
            if (fast != literal)
                qWarning() << "page" << page << "host" << host;
            QCOMPARE(fast, literal);
        }
    }

    void rewriteLinks_hostilePages_finish()
    {
        // Megabytes of anchors and of bare names: replacing each occurrence by
        // moving the rest of the page would not finish in the test's time.
        const qsizetype size = 4 << 20;
        QString anchors;
        while (anchors.size() < size)
            anchors += QStringLiteral("<a ");
        const QString opened = ::rewriteLinks(anchors, QStringLiteral("h"));
        QCOMPARE(opened.size(), anchors.size() / 3 * 17);
        QVERIFY(opened.startsWith(QStringLiteral("<a target=_blank <a target=_blank ")));

        QString names;
        while (names.size() < size)
            names += QStringLiteral("src=");
        const QString rewritten = ::rewriteLinks(names, QStringLiteral("h"));
        // Every other name takes the next one's "s" as the start of a relative link.
        QVERIFY(rewritten.startsWith(QStringLiteral("src=http://h/src=src=http://h/src=")));
        QCOMPARE(rewritten.size(), names.size() + names.size() / 8 * 9);

        // Values that could still turn out to name a scheme: letters on and
        // on, which one look decides.
        const QString letters(size, QLatin1Char('a'));
        QCOMPARE(::rewriteLinks("href=" + letters + ":", "h"), "href=" + letters + ":");
        QCOMPARE(::rewriteLinks("href=" + letters, "h"), "href=http://h/" + letters);
        QString gluedSchemes;
        while (gluedSchemes.size() < size)
            gluedSchemes += QStringLiteral("src=href=a");
        QVERIFY(::rewriteLinks(gluedSchemes + ":", "h").endsWith("href=a:"));
    }

    void rewriteLinks_realLookingPage_matchesLiteral()
    {
        QString page = "<html><head><link rel=stylesheet href=\"/style.css\">"
                       "<script src='js/app.js'></script></head>\n"
                       "<body background=\"bg.png\"><form action=\"submit.php\" method=post>"
                       "<input type=image src=\"/b.gif\"></form>\n";
        for (int i = 0; i < 200; ++i)
            page += QStringLiteral("<A HREF=\"x%1\"><a href = 'page%1.html'>p</a> "
                                   "<img src=http://cdn.example/%1.png> <a\nhref=/n%1>\n")
                        .arg(i);
        page += "</body></html>";
        QCOMPARE(::rewriteLinks(page, "dir.example:8080"),
            rewriteLinksLiteral(page, "dir.example:8080"));
    }

    void cacheFileName_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "dir.example"
                               << "dir.example";
        QTest::newRow("port") << "dir.example:81"
                              << "dir.example:81";
        QTest::newRow("slashes") << "../../etc/x\\y"
                                 << ".._.._etc_x_y";
        QTest::newRow("empty") << ""
                               << "_";
        QTest::newRow("dot") << "."
                             << "_.";
        QTest::newRow("dot dot") << ".."
                                 << "_..";
        QTest::newRow("control") << QString("a\nb") << "a_b";
    }
    void cacheFileName()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        QCOMPARE(::cacheFileName(host), expected);
    }

    void replyPageStore_hostWithSlashes_staysInsideCache()
    {
        QTemporaryDir root;
        const QString cache = root.filePath("Cache");
        const QString path = ReplyPageStore(cache).save("<a href=\"x\">", "../evil/host");
        QCOMPARE(path, cache + "/.._evil_host.html");
        QCOMPARE(
            readTextFile(path), QStringLiteral("<a target=_blank href=\"http://../evil/host/x\">"));
        QCOMPARE(
            QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList { "Cache" }));
        QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void replyPageStore_pages_eachInItsOwnFile_data()
    {
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one page keeps the old name")
            << QStringList { "d.example" } << QStringList { "d.example.html" };
        QTest::newRow("two pages of one host") << QStringList { "d.example",
            "d.example" } << QStringList { "d.example.html", "d.example-2.html" };
        QTest::newRow("pages of two hosts mixed")
            << QStringList { "d.example", "e.example", "d.example", "d.example", "e.example" }
            << QStringList { "d.example.html", "e.example.html", "d.example-2.html",
                   "d.example-3.html", "e.example-2.html" };
        QTest::newRow("host named like a later page") << QStringList { "d", "d", "d-2",
            "d-2" } << QStringList { "d.html", "d-2.html", "d-2-2.html", "d-2-3.html" };
        QTest::newRow("hosts differing in case only") << QStringList { "D.example",
            "d.example" } << QStringList { "D.example.html", "d.example-2.html" };
        QTest::newRow("unsafe host")
            << QStringList { "../x", "../x" } << QStringList { ".._x.html", ".._x-2.html" };
    }
    void replyPageStore_pages_eachInItsOwnFile()
    {
        QFETCH(QStringList, hosts);
        QFETCH(QStringList, names);
        QTemporaryDir root;
        const QString cache = root.filePath("Cache");
        ReplyPageStore store(cache);
        QCOMPARE(store.cacheFolder(), cache);
        for (int i = 0; i < hosts.size(); ++i) {
            const QString body = QStringLiteral("page %1 \u00e9 <a href=\"x\">").arg(i);
            QCOMPARE(store.save(body, hosts[i]), cache + "/" + names[i]);
        }
        // Each file still holds its own page.
        for (int i = 0; i < hosts.size(); ++i) {
            QFile file(cache + "/" + names[i]);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(),
                QStringLiteral("page %1 \u00e9 <a target=_blank href=\"http://%2/x\">")
                    .arg(i)
                    .arg(hosts[i])
                    .toLatin1());
        }
        QStringList stored = QDir(cache).entryList(QDir::Files | QDir::Hidden);
        stored.sort();
        names.sort();
        QCOMPARE(stored, names);
        QCOMPARE(
            QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList { "Cache" }));
    }

    void replyPageStore_pageNotWritten_nameStaysFree()
    {
        QTemporaryDir root;
        const QString cache = root.filePath("Cache");
        QFile blocker(cache);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ReplyPageStore store(cache);
        QCOMPARE(store.save(QStringLiteral("lost"), "d.example"), QString());
        QVERIFY(QFile::remove(cache));
        QCOMPARE(store.save(QStringLiteral("kept"), "d.example"), cache + "/d.example.html");
        QCOMPARE(readTextFile(cache + "/d.example.html"), QStringLiteral("kept"));
    }

    void replyPageStore_cacheCannotBeMade_emptyPath()
    {
        // A file where the Cache folder should be: nothing can be stored.
        QTemporaryDir root;
        const QString cache = root.filePath("Cache");
        QFile blocker(cache);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(ReplyPageStore(cache).save(QStringLiteral("page"), "d.example"), QString());
        QVERIFY(QFileInfo(cache).isFile());
    }
};

QTEST_GUILESS_MAIN(tst_ReplyCache)
#include "tst_replycache.moc"
