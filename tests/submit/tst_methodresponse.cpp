// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/MethodResponse.h"

#include <QtTest>

namespace {

// Builds a whole reply around one flerror member. The flag is passed with its type element, and
// message is zero or more complete members placed after it. The text starts with a declaration of
// 21 bytes that names no encoding; rows that need another one cut it off with mid(21) and put
// their own in front.
QByteArray answer(const QByteArray &flag, const QByteArray &message)
{
    return "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><struct>"
           "<member><name>flerror</name><value>"
        + flag + "</value></member>" + message
        + "</struct></value></param></params></methodResponse>\n";
}

// The value goes in as it is, so a row can pass bare text, a typed element, or raw bytes in some
// other encoding.
QByteArray messageMember(const QByteArray &value)
{
    return "<member><name>message</name><value>" + value + "</value></member>";
}

// Only the fault text varies, and it is inserted unescaped, with or without a string element
// around it.
QByteArray fault(const QByteArray &text)
{
    return "<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>-32601"
           "</int></value></member><member><name>faultString</name><value>"
        + text + "</value></member></struct></value></fault></methodResponse>";
}

} // namespace

// Hands raw reply bytes to MethodResponse::read and checks the fields it returns. One table holds
// replies that must be understood, another those that must count as no reply at all; the latter is
// used twice, alone and between good replies, to show that nothing carries over from one read to
// the next.
class tst_MethodResponse : public QObject
{
    Q_OBJECT
private slots:
    void read_body_givesWhatTheAnswerSays_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isFault");
        QTest::addColumn<QString>("faultText");
        // Kept apart from the flag's value, because a reply without a flag and one with a clear
        // flag both give false for errorFlag.
        QTest::addColumn<bool>("hasFlag");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("message");

        const QByteArray thanks = messageMember("<string>Thanks for the ping.</string>");
        QTest::newRow("flag clear") << answer("<boolean>0</boolean>", thanks) << false << "" << true
                                    << false << "Thanks for the ping.";
        QTest::newRow("flag set") << answer("<boolean>1</boolean>", messageMember("Bad feed"))
                                  << false << "" << true << true << "Bad feed";
        // Blanks around a boolean 0 still count as a flag that is present and clear. The integer
        // row below has blanks around its 1, and there the flag is set.
        QTest::newRow("flag with blanks is no 1")
            << answer("<boolean> 0 </boolean>", thanks) << false << "" << true << false
            << "Thanks for the ping.";
        QTest::newRow("flag as an integer, clear") << answer("<int>0</int>", thanks) << false << ""
                                                   << true << false << "Thanks for the ping.";
        QTest::newRow("flag as an integer, set") << answer("<i4> 1 </i4>", thanks) << false << ""
                                                 << true << true << "Thanks for the ping.";
        QTest::newRow("no message")
            << answer("<boolean>1</boolean>", {}) << false << "" << true << true << "";
        // One string mixes an entity, a character reference and a CDATA section; the pieces must
        // be joined in order, and the <x> inside CDATA stays text instead of becoming an element.
        QTest::newRow("entities and character data")
            << answer("<boolean>1</boolean>",
                   messageMember("<string>A &amp; B &#233; <![CDATA[<x>]]></string>"))
            << false << "" << true << true << QStringLiteral("A & B \u00e9 <x>");
        QTest::newRow("no flag member")
            << QByteArray("<methodResponse><params><param><value><struct>") + thanks
                + "</struct></value></param></params></methodResponse>"
            << false << "" << false << false << "Thanks for the ping.";
        // Empty params still make a method response, with no flag and no message. Being a valid
        // answer and carrying a result are separate things.
        QTest::newRow("empty params") << QByteArray("<methodResponse><params/></methodResponse>")
                                      << false << "" << false << false << "";
        // The flag is also taken from a boolean that stands alone as the parameter, without a
        // struct or a flerror name.
        QTest::newRow("a bare boolean")
            << QByteArray("<methodResponse><params><param><value><boolean>1</boolean></value>"
                          "</param></params></methodResponse>")
            << false << "" << true << true << "";
        QTest::newRow("fault") << fault("<string>Unknown method</string>") << true
                               << "Unknown method" << false << false << "";
        QTest::newRow("fault, untyped text")
            << fault("no such method") << true << "no such method" << false << false << "";
        // XML allows nothing before the declaration, so the blank lines and the space have to be
        // skipped before parsing.
        QTest::newRow("line ends before the declaration")
            << "\r\n\n " + answer("<boolean>0</boolean>", thanks) << false << "" << true << false
            << "Thanks for the ping.";
        // mid(21) drops the declaration made by answer, leaving the new one as the only one; a
        // second declaration would make the document malformed. Byte E9 alone is not valid UTF-8,
        // so the declared set must be used.
        QTest::newRow("ISO-8859-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
                + answer("<boolean>1</boolean>", messageMember("Caf\xe9")).mid(21)
            << false << "" << true << true << QStringLiteral("Caf\u00e9");
        // Byte 80 is the euro sign in windows-1252 but a control character in ISO-8859-1, so this
        // row tells the two sets apart. The space after it also ends the hex escape, which would
        // otherwise take in the 5.
        QTest::newRow("windows-1252 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")
                + answer("<boolean>1</boolean>", messageMember("\x80 5")).mid(21)
            << false << "" << true << true << QStringLiteral("\u20ac 5");
        // Two bytes make one character here, so a decoder that maps byte by byte would fail.
        QTest::newRow("Shift_JIS declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>")
                + answer("<boolean>1</boolean>", messageMember("\x82\xa0")).mid(21)
            << false << "" << true << true << QStringLiteral("\u3042");
        // The mark comes before the declaration, which names no encoding, so the text is UTF-8 and
        // C3 A9 becomes a single character.
        QTest::newRow("UTF-8 with a byte order mark")
            << "\xef\xbb\xbf" + answer("<boolean>1</boolean>", messageMember("\xc3\xa9")) << false
            << "" << true << true << QStringLiteral("\u00e9");
    }
    void read_body_givesWhatTheAnswerSays()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isFault);
        QFETCH(QString, faultText);
        QFETCH(bool, hasFlag);
        QFETCH(bool, flag);
        QFETCH(QString, message);
        const MethodResponse response = MethodResponse::read(body);
        // Holds for the fault rows as well: a fault is a valid answer, just not a successful one.
        QVERIFY(response.isMethodResponse);
        QCOMPARE(response.isFault, isFault);
        QCOMPARE(response.faultText, faultText);
        QCOMPARE(response.hasErrorFlag, hasFlag);
        QCOMPARE(response.errorFlag, flag);
        QCOMPARE(response.message, message);
    }

    void read_notAWholeAnswer_isNone_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A complete, valid reply, so each row made from it fails only for the change that row
        // makes.
        const QByteArray whole = answer("<boolean>0</boolean>", messageMember("ok"));
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("cut after params")
            << QByteArray("<?xml version=\"1.0\"?><methodResponse><params>");
        // Cuts from the last closing bracket on, newline included, so the root's end tag is left
        // unfinished.
        QTest::newRow("cut one byte short") << whole.left(whole.lastIndexOf('>'));
        // A second root element after a complete reply makes the whole document malformed, even
        // though the answer itself could be read.
        QTest::newRow("junk after the answer") << whole + "<p>ad</p>";
        QTest::newRow("a page") << QByteArray("<html><body>for sale</body></html>");
        QTest::newRow("root in another case")
            << QByteArray("<methodresponse><params/></methodresponse>");
        QTest::newRow("neither params nor fault")
            << QByteArray("<methodResponse><value>1</value></methodResponse>");
        QTest::newRow("params and fault")
            << QByteArray("<methodResponse><params/><fault><value>x</value></fault>"
                          "</methodResponse>");
        QTest::newRow("fault without value")
            << QByteArray("<methodResponse><fault/></methodResponse>");
        // Each level repeats the one below ten times: a is 10 characters, b is 100 and c is 1000.
        // The reply must be refused rather than expanded into a value.
        QTest::newRow("entity expansion")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                          "<methodResponse><params><param><value>&c;</value></param></params>"
                          "</methodResponse>");
        // XML predefines only amp, lt, gt, apos and quot; nbsp comes from HTML and is undeclared
        // here.
        QTest::newRow("an undeclared entity")
            << QByteArray("<methodResponse><params><param><value>&nbsp;</value></param>"
                          "</params></methodResponse>");
        QTest::newRow("an encoding nobody knows")
            << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such-set\"?>") + whole.mid(21);
        // FF never occurs in UTF-8. It sits in a comment after the root, so bytes outside the
        // answer's own content must be valid too.
        QTest::newRow("bytes the declared set does not have")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + whole.mid(21)
                + "<!-- \xff -->";
    }
    void read_notAWholeAnswer_isNone()
    {
        QFETCH(QByteArray, body);
        const MethodResponse response = MethodResponse::read(body);
        QVERIFY(!response.isMethodResponse);
        // A caller that looks at only one of these must not take an unreadable reply for an error
        // sent by the server.
        QVERIFY(!response.isFault);
        QVERIFY(!response.errorFlag);
    }

    // One reader serves a whole run: whatever one reply left it in, the
    // next is read afresh, in its own declared set.
    void read_afterOneThatIsNone_nextAnswerReads_data() { read_notAWholeAnswer_isNone_data(); }
    // Alternates bad, windows-1252, bad and plain replies. The bad body comes twice so that each
    // good read directly follows a failed one, and the last good one, which declares no encoding,
    // also comes after a conversion from another set.
    void read_afterOneThatIsNone_nextAnswerReads()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!MethodResponse::read(body).isMethodResponse);
        const QByteArray latin = QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")
            + answer("<boolean>1</boolean>", messageMember("caf\xe9")).mid(21);
        const MethodResponse converted = MethodResponse::read(latin);
        QVERIFY(converted.errorFlag);
        QCOMPARE(converted.message, QStringLiteral("caf\u00e9"));
        QVERIFY(!MethodResponse::read(body).isMethodResponse);
        const MethodResponse plain
            = MethodResponse::read(answer("<boolean>0</boolean>", messageMember("ok")));
        QVERIFY(plain.isMethodResponse);
        QVERIFY(!plain.errorFlag);
        QCOMPARE(plain.message, QStringLiteral("ok"));
    }

    void read_deepAndLongDocuments_finish()
    {
        // The elements are opened 100000 times over and never closed, so the reply is no answer in
        // any case. The point is that the call returns, which a reader recursing once per level
        // could fail to do by running out of stack.
        QByteArray deep = "<methodResponse><params><param><value>";
        for (int i = 0; i < 100000; ++i)
            deep += "<array><data><value>";
        QVERIFY(!MethodResponse::read(deep).isMethodResponse);
        // These members have a name the reader does not use. It has to pass over all 100000 and
        // still find the message at the very end, in a time that does not grow out of hand with
        // their number.
        QByteArray members;
        for (int i = 0; i < 100000; ++i)
            members += "<member><name>m</name><value>x</value></member>";
        QCOMPARE(
            MethodResponse::read(answer("<boolean>1</boolean>", members + messageMember("last")))
                .message,
            QStringLiteral("last"));
    }
};

QTEST_GUILESS_MAIN(tst_MethodResponse)
#include "tst_methodresponse.moc"
