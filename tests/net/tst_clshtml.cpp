/*
 * Checks an HTTP message holder against literal texts: building requests, reading status, headers
 * and body, editing header lines, and picking out titles, targets and form fields. QtTest calls a
 * slot's _data function first, then runs the slot once per row, and QFETCH and QTEST find columns
 * by string, so a renamed column must be renamed in both places. Apart from the request-building
 * test, the buffer is filled directly and the readers work on that text alone. Objects are made
 * anew inside the tests, so no state passes from one row to the next.
 */
#include "net/clsHtml.h"

#include <QtTest>

namespace {
// Fills the public buffer directly, so the readers can be tried on texts that Create would not
// produce, such as replies and broken input.
clsHtml withBuffer(const QString &text)
{
    clsHtml h;
    h.buffer = text;
    return h;
}
} // namespace

// QtTest finds the private slots through the meta-object and skips names ending in _data as tests
// of their own. The class has no fields, so its slots can run in any order.
class tst_ClsHtml : public QObject
{
    Q_OBJECT
private slots:
    // The post column decides the method: rows with an empty post expect GET, the one with text
    // expects POST plus a Content-Length line.
    void create_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("request");
        // The path and query go unchanged into the request line, while the 8080 from the address
        // appears nowhere in the expected request.
        QTest::newRow("port not in Host")
            << "http://example.com:8080/a/b?x=1&y=2"
            << ""
            << "GET /a/b?x=1&y=2 HTTP/1.0\r\nHost: example.com\r\n\r\n";
        QTest::newRow("no path") << "https://example.com"
                                 << ""
                                 << "GET / HTTP/1.0\r\nHost: example.com\r\n\r\n";
        // Without "//" the address yields neither host nor path, so "/x" is dropped as well and
        // the target becomes "/". The Host line is still written, with nothing after its space.
        QTest::newRow("no slashes") << "example.com/x"
                                    << ""
                                    << "GET / HTTP/1.0\r\nHost: \r\n\r\n";
        QTest::newRow("empty") << ""
                               << ""
                               << "GET / HTTP/1.0\r\nHost: \r\n\r\n";
        QTest::newRow("user info stays in Host") << "http://u@h/p"
                                                 << ""
                                                 << "GET /p HTTP/1.0\r\nHost: u@h\r\n\r\n";
        // The post text is the 12 letters a to l, hence Content-Length 12. It follows the blank
        // line directly and gets no line break after it.
        QTest::newRow("post of 12")
            << "http://h/rpc"
            << "abcdefghijkl"
            << "POST /rpc HTTP/1.0\r\nHost: h\r\nContent-Length: 12\r\n\r\nabcdefghijkl";
    }
    void create()
    {
        QFETCH(QString, address);
        QFETCH(QString, post);
        clsHtml h;
        // Text left over from before proves that Create replaces the buffer; if it appended, "old"
        // would stand in front of the request.
        h.buffer = QStringLiteral("old");
        h.Create(address, post);
        QTEST(h.buffer, "request");
    }

    // The code is the field after the first space, up to the next space or line end. Whatever
    // gives no usable number there is expected to be 0.
    void responseCode_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("code");
        QTest::newRow("404") << "HTTP/1.0 404 Not Found\r\n\r\nbody" << 404;
        QTest::newRow("no reason") << "HTTP/1.1 200\r\n\r\n" << 200;
        QTest::newRow("bare LF") << "HTTP/1.0 302 Found\nLocation: x\n\n" << 302;
        // A lone carriage return also ends the field, so the X after it does not spoil the 500.
        QTest::newRow("bare CR") << "HTTP/1.0 500\rX" << 500;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no space") << "HTTP/1.0\r\n\r\n" << 0;
        QTest::newRow("not a number") << "HTTP/1.0 OK 200\r\n" << 0;
        // Two spaces in a row leave the second field empty, so the 200 behind them is not reached.
        QTest::newRow("double space") << "HTTP/1.0  200\r\n" << 0;
        // 99999 must give 0 and not a wrapped value: cut to 16 bits it would read as 99999 - 65536
        // = 34463.
        QTest::newRow("too big for 16 bits") << "HTTP/1.0 99999 X\r\n" << 0;
        QTest::newRow("body only") << "<html>hello</html>" << 0;
    }
    void responseCode()
    {
        QFETCH(QString, reply);
        // QTEST needs the actual value to have the column's type, so the result is cast to the int
        // declared above.
        QTEST(int(withBuffer(reply).ResponseCode()), "code");
    }

    // The split is at the first CRLF CRLF, which belongs to neither part. The second one in this
    // text stays inside the body.
    void headerAndBody_separator_split()
    {
        const clsHtml h = withBuffer("A: 1\r\n\r\nline1\r\nline2\n\r\n\r\nmore");
        QCOMPARE(h.ExtractHeader(), QStringLiteral("A: 1"));
        QCOMPARE(h.ExtractBody(), QStringLiteral("line1\r\nline2\n\r\n\r\nmore"));
        // With true, the line feeds are gone and the carriage returns stay. After line2 the text
        // "\n\r\n\r\n" therefore shrinks to "\r\r".
        QCOMPARE(h.ExtractBody(true), QStringLiteral("line1\rline2\r\rmore"));
        // Blank lines made of bare LF do not count as the separator, so the whole buffer is header
        // and the body is empty.
        const clsHtml none = withBuffer("HTTP/1.0 200 OK\nA: 1\n\nbody");
        QCOMPARE(none.ExtractHeader(), none.buffer);
        QCOMPARE(none.ExtractBody(), QString());
    }

    void getParameter_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ignoreFormatting");
        QTest::addColumn<QString>("value");
        // One reply serves several rows: a lower-case name, a value with a trailing space, an
        // empty Location ahead of a filled one, and a body line shaped like a header.
        const QString reply = "HTTP/1.0 200 OK\r\ncontent-length: 10 \r\nLocation:\r\n"
                              "Location: /next\r\n\r\nHost: body";
        QTest::newRow("any case") << reply << "Content-Length" << false << "10";
        QTest::newRow("colon given") << reply << "CONTENT-LENGTH:" << false << "10";
        // The first Location line has no value, so the search goes on to the second and returns
        // "/next".
        QTest::newRow("empty value skipped") << reply << "location" << false << "/next";
        // "Host: body" stands after the blank line, so it must not be found; a missing name gives
        // the same empty result.
        QTest::newRow("body not searched") << reply << "host" << false << "";
        QTest::newRow("missing") << reply << "x-none" << false << "";
        // With ignoreFormatting the name needs no colon after it, so the status line can be read
        // as a name, "HTTP/1.0", and a value, "200 OK".
        QTest::newRow("ignore formatting") << reply << "HTTP/1.0" << true << "200 OK";
        QTest::newRow("bare LF lines") << "HTTP/1.0 200\nA: b\n\n"
                                       << "a" << false << "b";
        QTest::newRow("request host") << "GET / HTTP/1.0\r\nHost: h.example\r\n\r\n"
                                      << "host" << false << "h.example";
    }
    void getParameter()
    {
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(bool, ignoreFormatting);
        QTEST(withBuffer(message).GetParameter(name, ignoreFormatting), "value");
    }

    void setParameter_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("firstOnly");
        QTest::addColumn<QString>("result");
        const QString get = "GET / HTTP/1.0\r\nHost: h\r\n\r\n";
        // The name may be passed with its colon, and the written line still has just one. New
        // lines go after the existing headers, before the blank line.
        QTest::newRow("adds last line")
            << get << "connection:"
            << "close" << false << "GET / HTTP/1.0\r\nHost: h\r\nconnection: close\r\n\r\n";
        // The old line is replaced where it stood and takes the caller's spelling, so "Host: h"
        // turns into "host: k".
        QTest::newRow("replaces, caller's form")
            << get << "host"
            << "k" << false << "GET / HTTP/1.0\r\nhost: k\r\n\r\n";
        // Two lines match X without regard to case or indent. The body has its own CRLF CRLF,
        // which shows that text after the first separator is left alone.
        const QString two = "P / HTTP/1.0\r\nX: 1\r\n  x: 2 \r\n\r\nbody\r\n\r\n";
        // An empty value removes a line instead of blanking it. With firstOnly false the last
        // match goes, so "x: 2" disappears and "X: 1" stays.
        QTest::newRow("removes last match")
            << two << "X"
            << "" << false << "P / HTTP/1.0\r\nX: 1\r\n\r\nbody\r\n\r\n";
        // With firstOnly true "X: 1" goes instead. The remaining line loses its outer blanks, so "
        // x: 2 " is written back as "x: 2".
        QTest::newRow("removes first match")
            << two << "X"
            << "" << true << "P / HTTP/1.0\r\nx: 2\r\n\r\nbody\r\n\r\n";
        // Without a separator the whole text is header. It is rebuilt with CRLF line ends and
        // closed with a blank line, whatever line ends it had before.
        QTest::newRow("blank lines dropped, lines trimmed")
            << "A: 1 \n\n B: 2\n"
            << "C"
            << "3" << false << "A: 1\r\nB: 2\r\nC: 3\r\n\r\n";
        // There is nothing to remove here, yet the buffer does not stay empty: the end of the
        // header is still written.
        QTest::newRow("empty buffer") << ""
                                      << "A"
                                      << "" << false << "\r\n\r\n";
    }
    void setParameter()
    {
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, firstOnly);
        clsHtml h = withBuffer(message);
        h.SetParameter(name, value, false, firstOnly);
        QTEST(h.buffer, "result");
    }

    void title_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("any case") << "<HTML><TiTlE>My Blog</tItLe>"
                                  << "My Blog";
        // Each line is trimmed and the empty one dropped, then the rest are joined with a single
        // space.
        QTest::newRow("joined lines") << "<title>\r\n  Line one\r\n line two\t</title>"
                                      << "Line one line two";
        QTest::newRow("quotes stripped") << "<title>\"Quoted\"</title>"
                                         << "Quoted";
        QTest::newRow("no close") << "<title>x"
                                  << "";
        // Both tags are present but in the wrong order. The closing tag has to come after the
        // opening one, so the title is empty.
        QTest::newRow("close first") << "</title><title>x"
                                     << "";
        QTest::newRow("empty") << "<title></title>"
                               << "";
    }
    void title()
    {
        QFETCH(QString, page);
        QTEST(withBuffer(page).Title(), "title");
    }

    void requestLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("connectionUrl");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        // Without a port in the target the scheme supplies it: 443 for https, 80 for http and 21
        // for ftp, in either case of letters.
        QTest::newRow("https default") << "GET https://h.example/x HTTP/1.0"
                                       << "https://h.example/x"
                                       << "https://h.example/x"
                                       << "h.example" << 443;
        // The address drops both user info and port, so "u@h:8080" becomes "h" and 8080. The two
        // URL readers keep the target whole.
        QTest::newRow("explicit port") << "GET http://u@h:8080/ HTTP/1.0"
                                       << "http://u@h:8080/"
                                       << "http://u@h:8080/"
                                       << "h" << 8080;
        QTest::newRow("http default") << "GET HTTP://h/ HTTP/1.0"
                                      << "HTTP://h/"
                                      << "HTTP://h/"
                                      << "h" << 80;
        QTest::newRow("ftp default") << "GET ftp://h/ HTTP/1.0"
                                     << "ftp://h/"
                                     << "ftp://h/"
                                     << "h" << 21;
        // "ab" is no number, so the port falls back to 80 from the scheme, while the address is
        // still cut at the colon.
        QTest::newRow("letters port") << "GET http://h:ab/ HTTP/1.0"
                                      << "http://h:ab/"
                                      << "http://h:ab/"
                                      << "h" << 80;
        // With no scheme there is no default port, so 0 is expected and the target itself comes
        // back as the address.
        QTest::newRow("path only") << "GET /x HTTP/1.0"
                                   << "/x"
                                   << "/x"
                                   << "/x" << 0;
        // The two URL readers differ here: ConnectionURL stops at the second space and gives "a",
        // while URL runs to the last space and gives "a b c".
        QTest::newRow("spaces in target") << "GET a b c HTTP/1.0"
                                          << "a"
                                          << "a b c"
                                          << "a" << 0;
        // A single space is enough for ConnectionURL, but URL needs text between two spaces and so
        // comes back empty.
        QTest::newRow("two fields") << "GET /x"
                                    << "/x"
                                    << ""
                                    << "/x" << 0;
        QTest::newRow("no space") << "GARBAGE"
                                  << ""
                                  << ""
                                  << "" << 0;
    }
    void requestLine()
    {
        QFETCH(QString, line);
        // The added Host line makes sure the values come from the request line: a reader that used
        // Host would answer "z".
        const clsHtml h = withBuffer(line + "\r\nHost: z\r\n\r\n");
        QTEST(h.ConnectionURL(), "connectionUrl");
        QTEST(h.URL(), "url");
        QTEST(h.ConnectionAddress(), "address");
        QTEST(int(h.ConnectionPort()), "port");
    }

    void postAndGetData_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("postValue");
        QTest::addColumn<QString>("getValue");
        // Query and body use different field names, so a value shows which part it came from. The
        // line break after the body is not expected in the results.
        const QString post
            = "POST /f?q=1&lang=en HTTP/1.0\r\nHost: h\r\n\r\nname=Ann&mail=a%40b&x\r\n";
        // An empty name asks for the whole data. The "%40" stays as it is, since values are
        // returned without decoding.
        QTest::newRow("whole") << post << ""
                               << "name=Ann&mail=a%40b&x"
                               << "q=1&lang=en";
        QTest::newRow("first field") << post << "name"
                                     << "Ann"
                                     << "";
        QTest::newRow("later field") << post << "mail"
                                     << "a%40b"
                                     << "";
        QTest::newRow("query field") << post << "lang"
                                     << ""
                                     << "en";
        QTest::newRow("query first") << post << "q"
                                     << ""
                                     << "1";
        QTest::newRow("missing") << post << "zz"
                                 << ""
                                 << "";
        // A data text that merely starts with the name still answers from its first field.
        QTest::newRow("prefix of first name") << post << "na"
                                              << "Ann"
                                              << "";
        // Fields without "=" answer with their own name: "flag" from the body and "on" from the
        // query.
        const QString flags = "POST /f?on&k=v=w HTTP/1.0\r\nHost: h\r\n\r\nflag&a=1";
        QTest::newRow("first field without equals") << flags << "flag"
                                                    << "flag"
                                                    << "";
        QTest::newRow("query field without equals") << flags << "on"
                                                    << ""
                                                    << "on";
        // The value ends at the second "=", so "k=v=w" gives "v" and not "v=w".
        QTest::newRow("value up to second equals") << "POST / HTTP/1.0\r\n\r\nk=v=w&a=1"
                                                   << "k"
                                                   << "v"
                                                   << "";
        QTest::newRow("GET has no post data") << "GET /?a=1 HTTP/1.0\r\n\r\n"
                                              << "a"
                                              << ""
                                              << "1";
    }
    void postAndGetData()
    {
        QFETCH(QString, message);
        QFETCH(QString, parameter);
        const clsHtml h = withBuffer(message);
        QTEST(h.PostData(parameter), "postValue");
        QTEST(h.GetData(parameter), "getValue");
    }

    void readers_hostileBytes_noCrash()
    {
        // Holds each character from 0 to 255 once, and so NUL, CR, LF, the space, quotes and angle
        // brackets too.
        QString junk;
        for (int i = 0; i < 256; ++i)
            junk += QChar(i);
        // The third text is one NUL character long and therefore not empty; the fourth is a
        // separator with nothing on either side.
        for (const QString &text :
            { junk, junk.repeated(3), QString(QChar(0)), QString("\r\n\r\n") }) {
            clsHtml h = withBuffer(text);
            h.ResponseCode();
            h.Title();
            h.GetParameter("host");
            h.ConnectionPort();
            h.PostData("a");
            h.GetData("a");
            // Comes after the readers because it rewrites the buffer, and they are meant to see
            // the raw text. The readers' results are ignored; they only have to return.
            h.SetParameter("x", "y");
            QVERIFY(h.buffer.contains("x: y\r\n"));
        }
    }
};

// Expands to a main function without GUI support, so this file is built as its own program. The
// .moc include below is needed because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_ClsHtml)
#include "tst_clshtml.moc"
