// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/HttpMessage.h"

#include <QtTest>

namespace {
// Puts a raw message straight into the buffer, so the tests of the reading methods don't depend on
// buildRequest() and can use replies that it would not produce, such as ones with bare LF or no
// status line.
HttpMessage withBuffer(const QString &text)
{
    HttpMessage h;
    h.buffer = text;
    return h;
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot named like another plus "_data"
// fills the table for it: the test then runs once per row. A renamed test must keep its "_data"
// slot in step. Within a table the columns come before the first newRow(), and the values streamed
// into a row follow the order and types of the columns.
class tst_HttpMessage : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the whole expected buffer, so the order of the header lines, the HTTP/1.0
    // version and the closing empty line are all pinned. QUILLMERE_VERSION has to be a string
    // literal macro, because it is joined to its neighbours by literal concatenation.
    void buildRequest_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("request");
        QTest::newRow("non-default port in Host")
            << "http://example.com:8080/a/b?x=1&y=2"
            << ""
            << "GET /a/b?x=1&y=2 HTTP/1.0\r\nHost: example.com:8080\r\n"
               "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        // An address that ends after its host still needs a request target, so "/" is sent.
        QTest::newRow("no path") << "https://example.com"
                                 << ""
                                 << "GET / HTTP/1.0\r\nHost: example.com\r\n"
                                    "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        // Without "//" no host is recognised, and the text isn't taken as a path either:
        // "example.com/x" gives the target "/" and an empty Host, the same request as the empty
        // address below.
        QTest::newRow("no slashes") << "example.com/x"
                                    << ""
                                    << "GET / HTTP/1.0\r\nHost: \r\n"
                                       "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        QTest::newRow("empty") << ""
                               << ""
                               << "GET / HTTP/1.0\r\nHost: \r\n"
                                  "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        QTest::newRow("user info dropped") << "http://u@h/p"
                                           << ""
                                           << "GET /p HTTP/1.0\r\nHost: h\r\n"
                                              "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        // The authority is cut at the first "/" before "@" is looked for. That leaves
        // "user:pw@x@host:81", whose last "@" gives "host:81", while the "@" in "/a@b" stays in
        // the path.
        QTest::newRow("user and password dropped, host after last @")
            << "http://user:pw@x@host:81/a@b"
            << ""
            << "GET /a@b HTTP/1.0\r\nHost: host:81\r\n"
               "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        // One line break makes the whole address invalid, not just the part after it. Were the
        // text copied into the request line, "X-Evil: 1" would become a header line of its own.
        QTest::newRow("CR LF address builds nothing of it")
            << "http://h/a\r\nX-Evil: 1"
            << ""
            << "GET / HTTP/1.0\r\nHost: \r\n"
               "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        // A non-empty post turns GET into POST, adds Content-Length and puts the text after the
        // empty line. With an empty post, as in the other rows, neither the header nor a body is
        // written.
        QTest::newRow("post of 12")
            << "http://h/rpc"
            << "abcdefghijkl"
            << "POST /rpc HTTP/1.0\r\nHost: h\r\nUser-Agent: Quillmere/" QUILLMERE_VERSION
               "\r\nContent-Length: 12\r\n\r\nabcdefghijkl";
        // The port goes into Host only where it is not the scheme's own.
        QTest::newRow("http port 80 written out")
            << "http://example.com:80/x"
            << ""
            << "GET /x HTTP/1.0\r\nHost: example.com\r\n"
               "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        QTest::newRow("https port 443 written out")
            << "https://example.com:443/x"
            << ""
            << "GET /x HTTP/1.0\r\nHost: example.com\r\n"
               "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        // The default port depends on the scheme: 80 is left out for http but has to be named for
        // https, and the next row is the reverse with 443. A check that ignored the scheme would
        // fail one of the two.
        QTest::newRow("https on port 80") << "https://example.com:80/x"
                                          << ""
                                          << "GET /x HTTP/1.0\r\nHost: example.com:80\r\n"
                                             "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        QTest::newRow("http on port 443") << "http://example.com:443/x"
                                          << ""
                                          << "GET /x HTTP/1.0\r\nHost: example.com:443\r\n"
                                             "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        // HttpAddress holds the host as "::1", without brackets, so they have to be put back here.
        // Otherwise the colons of the address would run into the one before the port.
        QTest::newRow("IPv6 literal with port")
            << "http://[::1]:8080/feed"
            << ""
            << "GET /feed HTTP/1.0\r\nHost: [::1]:8080\r\n"
               "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
        QTest::newRow("IPv6 literal, default port")
            << "https://[2001:db8::1]/feed"
            << ""
            << "GET /feed HTTP/1.0\r\nHost: [2001:db8::1]\r\n"
               "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n\r\n";
    }
    void buildRequest()
    {
        QFETCH(QString, address);
        QFETCH(QString, post);
        HttpMessage h;
        // Old text in the buffer shows that buildRequest() replaces the contents and doesn't
        // append to them.
        h.buffer = QStringLiteral("old");
        h.buildRequest(address, post);
        QTEST(h.buffer, "request");
    }

    // Two kinds of bad input are kept apart. Text that can't be used at all gives valid == false
    // with an empty host, port 80 and path "/". An out-of-range port leaves valid true and gives
    // port -1, so a caller has to look at both.
    void addressParse_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "http://h.example/a/b?x=1" << true << "h.example" << 80
                               << "/a/b?x=1";
        QTest::newRow("port") << "http://h:8080" << true << "h" << 8080 << "/";
        QTest::newRow("secure scheme, default port") << "https://h/x" << true << "h" << 443 << "/x";
        QTest::newRow("secure scheme, port") << "https://h:8443/" << true << "h" << 8443 << "/";
        // The scheme is compared without regard to case, and port 0 falls back to the default of
        // that scheme, here 443 and not 80.
        QTest::newRow("secure scheme, port 0") << "HTTPS://h:0/" << true << "h" << 443 << "/";
        // A scheme other than https gets port 80; ftp has no default of its own here.
        QTest::newRow("other scheme") << "ftp://h/" << true << "h" << 80 << "/";
        QTest::newRow("no slashes") << "h:81/x" << true << "" << 80 << "/";
        QTest::newRow("empty") << "" << true << "" << 80 << "/";
        QTest::newRow("port 0 is default") << "http://h:0/" << true << "h" << 80 << "/";
        // The port has to be a number as a whole: "8x" isn't read as 8 but falls back to the
        // default, as do an empty port and "81:82" in the rows below.
        QTest::newRow("port not a number") << "http://h:8x/" << true << "h" << 80 << "/";
        QTest::newRow("empty port") << "http://h:/" << true << "h" << 80 << "/";
        QTest::newRow("second colon") << "http://h:81:82/" << true << "h" << 80 << "/";
        // The authority ends at "?" and "#" as well as "/".
        QTest::newRow("query after port") << "http://h:81?q" << true << "h" << 81 << "/?q";
        // With no "/" after the host, one is put before the query, so "?x=1" becomes "/?x=1" and
        // the request target still starts with a slash.
        QTest::newRow("query after host") << "http://h?x=1" << true << "h" << 80 << "/?x=1";
        QTest::newRow("fragment after host") << "http://h#top" << true << "h" << 80 << "/";
        // The fragment is cut off at the first "#", and the "?" behind it belongs to the fragment:
        // "/a?b=1#c?d" leaves "/a?b=1", not a second query.
        QTest::newRow("fragment never sent")
            << "http://h/a?b=1#c?d" << true << "h" << 80 << "/a?b=1";
        QTest::newRow("@ in query is not user info")
            << "http://h?to=a@b" << true << "h" << 80 << "/?to=a@b";
        // Host and path are converted differently: the host goes to its IDNA form, "xn--" and all,
        // while path and query become percent-encoded UTF-8, so U+00E9 turns into the two bytes
        // %C3%A9.
        QTest::newRow("idna host, utf-8 path and query")
            << QStringLiteral("https://\u4f8b\u3048.jp/\u30d5\u30a3\u30fc\u30c9.xml?q=\u00e9")
            << true << "xn--r8jz45g.jp" << 443
            << "/%E3%83%95%E3%82%A3%E3%83%BC%E3%83%89.xml?q=%C3%A9";
        // "%" is never encoded itself in this row: "%20" stays as it is instead of turning into
        // "%2520", and even the malformed "%zz" goes through. That is what lets an already encoded
        // address be converted again without change.
        QTest::newRow("space, quotes and controls encoded, other ascii as written")
            << "http://h/a b\"<>\t%20%zz{name}|" << true << "h" << 80
            << "/a%20b%22%3C%3E%09%20%zz{name}|";
        // QString stores U+1F600 as two surrogates. They have to be encoded together to give the
        // four UTF-8 bytes F0 9F 98 80; taking one QChar at a time would not.
        QTest::newRow("character beyond the basic plane")
            << QStringLiteral("http://h/\U0001F600") << true << "h" << 80 << "/%F0%9F%98%80";
        // The colons inside the brackets are no port separators, unlike the second colon in
        // "h:81:82" above. The port is read after "]", and the brackets are dropped from the host.
        QTest::newRow("ipv6 literal") << "http://[::1]:8080/x" << true << "::1" << 8080 << "/x";
        // U+3002 is a label separator in IDNA, so this host reads as "a..b" with an empty label in
        // the middle, which has no ASCII form.
        QTest::newRow("host with no ascii form")
            << QStringLiteral("http://a\u3002\u3002b/") << false << "" << 80 << "/";
        // 65535 is the last port accepted. One more gives -1, and so does a negative number: both
        // are numbers but out of range, so they don't fall back to the default as "8x" does.
        QTest::newRow("highest port") << "http://h:65535/" << true << "h" << 65535 << "/";
        QTest::newRow("port too big") << "http://h:65536/" << true << "h" << -1 << "/";
        QTest::newRow("negative port") << "http://h:-5/" << true << "h" << -1 << "/";
        QTest::newRow("user info") << "http://user:pw@h:81/p" << true << "h" << 81 << "/p";
        QTest::newRow("@ in path is not user info")
            << "http://h/p@q:9" << true << "h" << 80 << "/p@q:9";
        // CR, LF and NUL reject the address wherever they stand, even at its end, while the tab
        // further up is merely encoded as %09.
        QTest::newRow("CR") << "http://h/\r" << false << "" << 80 << "/";
        QTest::newRow("LF") << "http://h\n/" << false << "" << 80 << "/";
        QTest::newRow("NUL") << QStringLiteral("http://h/") + QChar(0) << false << "" << 80 << "/";
    }
    // asciiForm() gives back a whole address, so user info, port and fragment survive here, though
    // parse() leaves the fragment out of its path. When conversion fails, the input comes back
    // untouched and the reason is put into problem.
    void asciiForm_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("problem");
        QTest::newRow("ascii unchanged") << "http://user@h.example:8080/a/b?x=1&y={url}#top"
                                         << "http://user@h.example:8080/a/b?x=1&y={url}#top"
                                         << "";
        QTest::newRow("iri") << QStringLiteral(
            "https://\u4f8b\u3048.jp/\u30d5\u30a3\u30fc\u30c9.xml")
                             << "https://xn--r8jz45g.jp/%E3%83%95%E3%82%A3%E3%83%BC%E3%83%89.xml"
                             << "";
        QTest::newRow("space in path, fragment kept encoded")
            << QStringLiteral("http://h/my feed.xml#\u00e9") << "http://h/my%20feed.xml#%C3%A9"
            << "";
        // Text without "//" isn't reported as a problem, so an empty problem doesn't mean that the
        // address has a host.
        QTest::newRow("not an address: as given") << "example.com/x"
                                                  << "example.com/x"
                                                  << "";
        QTest::newRow("host with no ascii form")
            << QStringLiteral("http://a\u3002\u3002b/") << QStringLiteral("http://a\u3002\u3002b/")
            << QStringLiteral("the host name \"a\u3002\u3002b\" cannot be written in ASCII");
        QTest::newRow("line break") << "http://h/\nX: 1"
                                    << "http://h/\nX: 1"
                                    << "the address holds a line break or a NUL character";
    }
    void asciiForm()
    {
        QFETCH(QString, address);
        QString problem;
        QTEST(HttpAddress::asciiForm(address, &problem), "form");
        QTEST(problem, "problem");
        // The form is a fixed point: converting twice changes nothing.
        QFETCH(QString, form);
        // A row with a problem has no ASCII form to convert again; its "form" is just the input.
        if (problem.isEmpty())
            QCOMPARE(HttpAddress::asciiForm(form), form);
    }

    void addressParse()
    {
        QFETCH(QString, address);
        const HttpAddress parts = HttpAddress::parse(address);
        QTEST(parts.valid, "valid");
        QTEST(parts.host, "host");
        QTEST(parts.port, "port");
        QTEST(parts.path, "path");
    }

    void addressParse_scheme_secureOnlyForHttps_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("secure");
        QTest::newRow("https") << "https://h/" << true;
        QTest::newRow("upper case") << "HTTPS://h/" << true;
        QTest::newRow("mixed case") << "hTtPs://h:1/" << true;
        QTest::newRow("http") << "http://h/" << false;
        QTest::newRow("no scheme") << "//h/" << false;
        QTest::newRow("https later in address") << "http://h/https://x" << false;
        QTest::newRow("longer scheme") << "httpsx://h/" << false;
        QTest::newRow("space before scheme") << " https://h/" << false;
    }
    void addressParse_scheme_secureOnlyForHttps()
    {
        QFETCH(QString, address);
        QTEST(HttpAddress::parse(address).secure, "secure");
    }

    // The code is the text between the first and the second blank or line end, and 0 stands for
    // "no code". Two blanks in a row leave that text empty, hence 0 for "HTTP/1.0  200".
    void statusCode_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("code");
        QTest::newRow("404") << "HTTP/1.0 404 Not Found\r\n\r\nbody" << 404;
        QTest::newRow("no reason") << "HTTP/1.1 200\r\n\r\n" << 200;
        QTest::newRow("bare LF") << "HTTP/1.0 302 Found\nLocation: x\n\n" << 302;
        QTest::newRow("bare CR") << "HTTP/1.0 500\rX" << 500;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no space") << "HTTP/1.0\r\n\r\n" << 0;
        QTest::newRow("not a number") << "HTTP/1.0 OK 200\r\n" << 0;
        QTest::newRow("double space") << "HTTP/1.0  200\r\n" << 0;
        // 99999 is above 65535, the largest 16-bit value. It has to come out as 0, not wrapped
        // around to 34463.
        QTest::newRow("too big for 16 bits") << "HTTP/1.0 99999 X\r\n" << 0;
        QTest::newRow("body only") << "<html>hello</html>" << 0;
    }
    void statusCode()
    {
        QFETCH(QString, reply);
        // QTEST reads the column with the type of its first argument, so the cast to int has to
        // match the type given to addColumn().
        QTEST(int(withBuffer(reply).statusCode()), "code");
    }

    void reasonPhrase_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("404") << "HTTP/1.0 404 Not Found\r\n\r\nbody"
                             << "Not Found";
        QTest::newRow("blanks around") << "HTTP/1.1 503  Busy, try later \t\r\n"
                                       << "Busy, try later";
        QTest::newRow("bare LF") << "HTTP/1.0 302 Found\nLocation: x\n\n"
                                 << "Found";
        QTest::newRow("no line end") << "HTTP/1.0 200 OK"
                                     << "OK";
        // The search for a phrase stops at the end of the status line; the "OK" in this body must
        // not be taken for one.
        QTest::newRow("no reason") << "HTTP/1.1 200\r\n\r\nOK"
                                   << "";
        QTest::newRow("only a blank") << "HTTP/1.1 200 \r\n"
                                      << "";
        QTest::newRow("bare CR ends the line") << "HTTP/1.0 500 Oops\rX"
                                               << "Oops";
        // Without a numeric code there is no phrase either, so "200" isn't returned here, nor
        // "there</html>" in the next row.
        QTest::newRow("no status code") << "HTTP/1.0 OK 200\r\n"
                                        << "";
        QTest::newRow("body only") << "<html>hello there</html>"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void reasonPhrase()
    {
        QFETCH(QString, reply);
        QTEST(withBuffer(reply).reasonPhrase(), "phrase");
    }

    void headerBlockAndBody_separator_split()
    {
        // The split is at the first empty line, and the separator belongs to neither part. Later
        // CRLF CRLF pairs are body text and have to survive.
        const HttpMessage h = withBuffer("A: 1\r\n\r\nline1\r\nline2\n\r\n\r\nmore");
        QCOMPARE(h.headerBlock(), QStringLiteral("A: 1"));
        QCOMPARE(h.body(), QStringLiteral("line1\r\nline2\n\r\n\r\nmore"));
        // A server ending its lines in a bare LF still has a body.
        const HttpMessage bareLf = withBuffer("HTTP/1.0 200 OK\nA: 1\n\nbody\r\n\r\nmore");
        QCOMPARE(bareLf.body(), QStringLiteral("body\r\n\r\nmore"));
        // Without an empty line everything counts as header and the body is empty, which is what a
        // partly received reply looks like.
        const HttpMessage none = withBuffer("HTTP/1.0 200 OK\r\nA: 1\r\n");
        QCOMPARE(none.headerBlock(), none.buffer);
        QCOMPARE(none.body(), QString());
    }

    // The result is the index just after the first CRLF CRLF or LF LF, whichever comes first, or
    // -1 when there is none. In the first row that is 12 + 2 for the status line, 4 for "A: 1" and
    // 4 for the separator: 22.
    void bodyStart_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("start");
        QTest::newRow("CRLF CRLF") << "HTTP/1.0 200\r\nA: 1\r\n\r\nbody" << 0 << 22;
        QTest::newRow("LF LF") << "HTTP/1.0 200\nA: 1\n\nbody" << 0 << 19;
        QTest::newRow("LF LF before CRLF CRLF") << "A\n\nB\r\n\r\nC" << 0 << 3;
        QTest::newRow("CRLF CRLF before LF LF") << "A\r\n\r\nB\n\nC" << 0 << 5;
        QTest::newRow("CR LF LF") << "A\r\n\nB" << 0 << 4;
        // LF CR LF is not a separator by itself, or the result would be 4. The match is the CRLF
        // CRLF at 2 to 5, so the body starts at 6.
        QTest::newRow("LF CR LF CR LF") << "A\n\r\n\r\nB" << 0 << 6;
        QTest::newRow("unfinished") << "HTTP/1.0 200\r\nA: 1\r\n" << 0 << -1;
        QTest::newRow("empty") << "" << 0 << -1;
        QTest::newRow("only the separator") << "\r\n\r\n" << 0 << 4;
        // A reply read piece by piece: the search starts where the last piece
        // could have begun an empty line, and nothing before counts.
        QTest::newRow("from inside") << "A: 1\r\n\r\nB\r\n\r\n" << 3 << 8;
        // The first separator starts at 4, so a search from 5 sees only its tail and goes on to
        // the one at 9, giving 13. A caller resuming a search therefore has to step back far
        // enough to cover a separator cut in two.
        QTest::newRow("from past the first") << "A: 1\r\n\r\nB\r\n\r\n" << 5 << 13;
        QTest::newRow("from past the end") << "A\r\n\r\n" << 50 << -1;
        QTest::newRow("negative from") << "A\n\n" << -5 << 3;
    }
    void bodyStart()
    {
        QFETCH(QString, message);
        QFETCH(int, from);
        QTEST(int(withBuffer(message).bodyStart(from)), "start");
    }

    void headerValue_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // The empty Location comes first so that it could hide the filled one, and the "Host:"
        // after the empty line is body text that only a search running too far would find.
        const QString reply = "HTTP/1.0 200 OK\r\ncontent-length: 10 \r\nLocation:\r\n"
                              "Location: /next\r\n\r\nHost: body";
        QTest::newRow("any case") << reply << "Content-Length"
                                  << "10";
        QTest::newRow("colon given") << reply << "CONTENT-LENGTH:"
                                     << "10";
        QTest::newRow("empty value skipped") << reply << "location"
                                             << "/next";
        QTest::newRow("body not searched") << reply << "host"
                                           << "";
        QTest::newRow("missing") << reply << "x-none"
                                 << "";
        QTest::newRow("bare LF lines") << "HTTP/1.0 200\nA: b\n\n"
                                       << "a"
                                       << "b";
        QTest::newRow("request host") << "GET / HTTP/1.0\r\nHost: h.example\r\n\r\n"
                                      << "host"
                                      << "h.example";
    }
    void headerValue()
    {
        QFETCH(QString, message);
        QFETCH(QString, name);
        QTEST(withBuffer(message).headerValue(name), "value");
    }

    // Unlike a plain text replacement, setHeader() writes the header anew: lines are trimmed,
    // ended in CRLF and closed by an empty line. An empty value removes the header.
    void setHeader_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        const QString get = "GET / HTTP/1.0\r\nHost: h\r\n\r\n";
        QTest::newRow("adds last line") << get << "connection:"
                                        << "close"
                                        << "GET / HTTP/1.0\r\nHost: h\r\nconnection: close\r\n\r\n";
        // The old line goes and the new one is added at the end with the name as the caller
        // spelled it, so "Host" becomes "host".
        QTest::newRow("replaces, caller's form") << get << "host"
                                                 << "k"
                                                 << "GET / HTTP/1.0\r\nhost: k\r\n\r\n";
        // The second "x" has blanks around it and another case, yet it matches "X" and is the one
        // removed; the first stays. The CRLF CRLF at the end of the body shows that the body isn't
        // rewritten.
        const QString two = "P / HTTP/1.0\r\nX: 1\r\n  x: 2 \r\n\r\nbody\r\n\r\n";
        QTest::newRow("removes last match") << two << "X"
                                            << ""
                                            << "P / HTTP/1.0\r\nX: 1\r\n\r\nbody\r\n\r\n";
        // There is no CRLF CRLF in this buffer, and the LF LF doesn't end the header here: "B: 2"
        // is still kept as a header line and the blank line between is dropped.
        QTest::newRow("blank lines dropped, lines trimmed") << "A: 1 \n\n B: 2\n"
                                                            << "C"
                                                            << "3"
                                                            << "A: 1\r\nB: 2\r\nC: 3\r\n\r\n";
        QTest::newRow("empty buffer") << ""
                                      << "A"
                                      << ""
                                      << "\r\n\r\n";
    }
    void setHeader()
    {
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, value);
        HttpMessage h = withBuffer(message);
        h.setHeader(name, value);
        QTEST(h.buffer, "result");
    }

    // Covers each character from 0 to 255, NUL, CR and LF among them. The results of the readers
    // are ignored, since getting through the calls is the test; setHeader() comes last because it
    // changes the buffer that they read.
    void readers_hostileBytes_noCrash()
    {
        QString junk;
        for (int i = 0; i < 256; ++i)
            junk += QChar(i);
        for (const QString &text :
            { junk, junk.repeated(3), QString(QChar(0)), QString("\r\n\r\n") }) {
            HttpMessage h = withBuffer(text);
            h.statusCode();
            h.reasonPhrase();
            h.headerBlock();
            h.body();
            h.headerValue("host");
            h.setHeader("x", "y");
            QVERIFY(h.buffer.contains("x: y\r\n"));
        }
    }
};

// Supplies main() with a QCoreApplication, so the test runs without a display. The .moc file has
// to be included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_HttpMessage)
#include "tst_httpmessage.moc"
