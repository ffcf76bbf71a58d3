// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/PingBody.h"
#include "text/SingleByteCodec.h"

#include <QtTest>

// Compares the complete request for a name and an address, byte for byte, with one put together
// from the two value lines of each row. The rows cover what happens to characters that XML or a
// single-byte encoding cannot carry as they are.
class tst_PingBody : public QObject
{
    Q_OBJECT
private slots:
    void pingBody_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // Complete lines with their indentation, which differs: 12 spaces before the name's value,
        // 9 before the address's.
        QTest::addColumn<QString>("nameLine");
        QTest::addColumn<QString>("urlLine");
        QTest::newRow("plain") << "My Blog"
                               << "http://a.example/rss.xml"
                               << "            <value>My Blog</value>"
                               << "         <value>http://a.example/rss.xml</value>";
        QTest::newRow("empty name") << ""
                                    << "http://a.example/"
                                    << "            <value></value>"
                                    << "         <value>http://a.example/</value>";
        QTest::newRow("markup escaped")
            << "Tom & Jerry <b>\"quoted\"</b>"
            << "http://a.example/?a=1&b=2"
            << "            <value>Tom &amp; Jerry &lt;b&gt;\"quoted\"&lt;/b&gt;</value>"
            << "         <value>http://a.example/?a=1&amp;b=2</value>";
        // The input is text, not markup, so its ampersand is escaped as well. A receiver that
        // decodes once gets back exactly what was typed.
        QTest::newRow("entity escaped again") << "&amp;"
                                              << ""
                                              << "            <value>&amp;amp;</value>"
                                              << "         <value></value>";
        // XML 1.0 permits tab but not the controls 01 and 0C, and these cannot be written as
        // references either, so they are dropped.
        QTest::newRow("ASCII punctuation and tab as they are, other controls left out")
            << QStringLiteral("O'Neil `~\t\x01\x0c") << "http://a.example/O'Neil"
            << "            <value>O'Neil `~\t</value>"
            << "         <value>http://a.example/O'Neil</value>";
        // An XML parser turns a raw CR LF into a single LF; written as references, both characters
        // survive.
        QTest::newRow("CR and LF as references, so they arrive as sent")
            << QStringLiteral("a\r\nb\nc") << ""
            << "            <value>a&#13;&#10;b&#10;c</value>"
            << "         <value></value>";
        QTest::newRow("non-characters left out") << QStringLiteral("a\ufffeb\uffffc") << ""
                                                 << "            <value>abc</value>"
                                                 << "         <value></value>";
        QTest::newRow("e acute as a reference")
            << QStringLiteral("Caf\u00e9") << QStringLiteral("http://a.example/\u00e9")
            << "            <value>Caf&#233;</value>"
            << "         <value>http://a.example/&#233;</value>";
        // The references carry Unicode numbers, not byte values: the euro sign is 8364 (hex 20AC),
        // although its windows-1252 byte is 128.
        QTest::newRow("table characters past ASCII as references")
            << QStringLiteral("\u20ac\u00ff\u0081\u00a0") << ""
            << "            <value>&#8364;&#255;&#129;&#160;</value>"
            << "         <value></value>";
        // U+1F600 takes two UTF-16 units in a QString. They must be joined into the one number
        // 128512, since a reference to half a pair is not valid XML.
        QTest::newRow("outside BMP is one reference")
            << QStringLiteral("\U0001F600 & \u03a9") << ""
            << "            <value>&#128512; &amp; &#937;</value>"
            << "         <value></value>";
        // The low half comes first and the high half last, with x between them, so they never form
        // a pair and only x is left.
        QTest::newRow("lone surrogates left out")
            << QString(QChar(0xDE00)) + "x" + QChar(0xD800) << ""
            << "            <value>x</value>"
            << "         <value></value>";
    }
    void pingBody()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, nameLine);
        QFETCH(QString, urlLine);
        const QByteArray expected = "<?xml version=\"1.0\"?>\r\n"
                                    "<methodCall>\r\n"
                                    "   <methodName>weblogUpdates.ping</methodName>\r\n"
                                    "      <params>\r\n"
                                    "         <param>\r\n"
            + nameLine.toLatin1()
            + "\r\n"
              "         </param>\r\n"
              "      <param>\r\n"
            + urlLine.toLatin1()
            + "\r\n"
              "      </param>\r\n"
              "   </params>\r\n"
              "</methodCall>\r\n";
        // The slot has the same name as the function under test, so without the leading colons the
        // call would find the slot, which takes no arguments.
        const QString body = ::pingBody(name, url);
        QCOMPARE(SingleByteCodec::encode(body), expected);
        // Plain ASCII, so UTF-8 and the single-byte table read it alike.
        QCOMPARE(body.toUtf8(), expected);
        // Asked again, as for the next directory of a run, and then for
        // another feed: the same body, then a body of its own.
        QCOMPARE(::pingBody(name, url), body);
        // Changes one argument at a time, so a body remembered by name alone or by address alone
        // would be caught.
        QVERIFY(::pingBody(name, url + QLatin1Char('x')) != body);
        QVERIFY(::pingBody(name + QLatin1Char('x'), url) != body);
    }
};

QTEST_GUILESS_MAIN(tst_PingBody)
#include "tst_pingbody.moc"
