// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/DirectoryScript.h"
#include "catalogue/ScriptCatalogue.h"
#include "catalogue/UpdateFile.h"
#include "text/SingleByteCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one. Two missing
// files would therefore compare equal, which is why the round trip test compares the parsed
// scripts before it compares the bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A script holding every element a script can hold.
DirectoryScript fullScript()
{
    // No character set is set here, yet the layout test expects a charset element of utf-8: a
    // manual script with a form gets it from DirectoryScript itself.
    DirectoryScript script
        = DirectoryScript::created(ScriptKind::Manual, QStringLiteral("Full Caf\u00e9"),
            QStringLiteral("http://f.example/add?x="), QStringLiteral("u={url}&t={title}"));
    // Not a protocol name the table below knows. In a manual script the text does not choose the
    // sender, so it is just carried along and has to survive writing and reading.
    script.protocolText = QStringLiteral("form-v2");
    script.failTexts = QStringList { QStringLiteral("not added"), QStringLiteral("*error*") };
    script.successText = QStringLiteral("was added");
    // The second sub has an empty location on purpose: it must be written as an empty element and
    // still be there after reading.
    script.subs = { { QStringLiteral("News"), QStringLiteral("news") },
        { QStringLiteral("Tech"), QString() } };
    return script;
}

} // namespace

// Follows one script through its forms: object, text, file bytes, update body and list entry. Qt
// Test runs each private slot by itself; where a slot has a twin ending in _data, the twin runs
// first and fills a table, and the test then runs once per row. The tests share no state, so each
// builds its own scripts and temporary folders.
class tst_DirectoryScript : public QObject
{
    Q_OBJECT

private slots:
    void protocol_scriptElements_chooseSenderAsBefore_data();
    void protocol_scriptElements_chooseSenderAsBefore();
    void text_everyElement_writtenInLayoutAndReadBack();
    void read_emptyFailElement_laterFailTextsKept();
    void catalogueRoundTrip_scriptToUpdateToScript_keepsEveryElement();
    void entries_unknownProtocol_listedUntickedWithReason();
    void readFile_encodingElement_decidesHowBytesAreRead_data();
    void readFile_encodingElement_decidesHowBytesAreRead();
    void text_characterOutsideSingleByte_writtenAsUtf8();
    void read_locations_takenInAsciiFormOrNotRunnable_data();
    void read_locations_takenInAsciiFormOrNotRunnable();
};

void tst_DirectoryScript::protocol_scriptElements_chooseSenderAsBefore_data()
{
    // The protocol travels as an int, a type Qt's meta system already knows, so the enum needs no
    // registration for the table.
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("shownName");

    QTest::newRow("no protocol, no form: ping") << false << "" << int(Protocol::Ping) << "ping";
    // With no protocol element the form decides: this one turns the default from ping into websub.
    // The next row shows that a named protocol wins over a form.
    QTest::newRow("no protocol, a form: hub")
        << false << "<post>hub.mode=publish&hub.url={url}</post>" << int(Protocol::WebSub)
        << "websub";
    QTest::newRow("ping named despite a form")
        << false << "<protocol>ping</protocol><post>x=1</post>" << int(Protocol::Ping) << "ping";
    // The text is trimmed, line ends included, and compared without regard to case; the shown name
    // is the plain lower-case one.
    QTest::newRow("websub, blanks and case")
        << false << "<protocol> WebSub\r\n</protocol>" << int(Protocol::WebSub) << "websub";
    QTest::newRow("get") << false << "<protocol>get</protocol>" << int(Protocol::Get) << "get";
    QTest::newRow("extended ping") << false << "<protocol>Extended-Ping</protocol>"
                                   << int(Protocol::ExtendedPing) << "extended-ping";
    QTest::newRow("indexnow, a form kept but not used")
        << false << "<protocol> indexnow </protocol><post>x=1</post>" << int(Protocol::IndexNow)
        << "indexnow";
    // A blank element counts as none at all, not as an unknown protocol.
    QTest::newRow("blank protocol: as before")
        << false << "<protocol> </protocol>" << int(Protocol::Ping) << "ping";
    // An unknown name is kept as the shown name, so that the reason can quote what the script
    // asked for.
    QTest::newRow("unknown") << false << "<protocol>carrier-pigeon</protocol>"
                             << int(Protocol::Unknown) << "carrier-pigeon";
    // The word form is what a manual script shows, but naming it in an automatic script does not
    // select that sender.
    QTest::newRow("form cannot be named")
        << false << "<protocol>form</protocol>" << int(Protocol::Unknown) << "form";
    // The kind outranks the element: the same protocol text gives Get in an automatic script and
    // Form in a manual one.
    QTest::newRow("manual script: a form")
        << true << "<protocol>get</protocol>" << int(Protocol::Form) << "form";
}

void tst_DirectoryScript::protocol_scriptElements_chooseSenderAsBefore()
{
    QFETCH(bool, manual);
    QFETCH(QString, elements);
    QFETCH(int, protocol);
    QFETCH(QString, shownName);
    // The kind is an argument because nothing in the script text tells it; in a catalogue it
    // follows from the file name's prefix.
    const DirectoryScript script = DirectoryScript::read(
        QStringLiteral("<script><name>D</name><location>http://d.example/</location>%1</script>")
            .arg(elements),
        manual ? ScriptKind::Manual : ScriptKind::Automatic);
    QCOMPARE(int(script.protocol()), protocol);
    QCOMPARE(script.protocolShownName(), shownName);
    // Holds as an equivalence: a reason exists exactly when the protocol is unknown. The fixed
    // location is plain ASCII, so no host name reason can get in between.
    QCOMPARE(script.cannotRunReason().isEmpty(), protocol != int(Protocol::Unknown));
    if (protocol == int(Protocol::Unknown))
        QCOMPARE(script.cannotRunReason(),
            QStringLiteral("cannot run: unknown protocol \"%1\"").arg(shownName));
}

void tst_DirectoryScript::text_everyElement_writtenInLayoutAndReadBack()
{
    const DirectoryScript script = fullScript();
    // Pins the order of the elements, the four blanks of indent and the CR LF line ends. The
    // ampersand in the form stays as it is, not escaped as XML would have it. No encoding element
    // appears, because text() holds characters and not bytes and the accented letter fits the
    // single-byte table anyway.
    QCOMPARE(script.text(),
        QString::fromUtf8("<script>\r\n"
                          "    <name>Full Caf\u00e9</name>\r\n"
                          "    <location>http://f.example/add?x=</location>\r\n"
                          "    <protocol>form-v2</protocol>\r\n"
                          "    <post>u={url}&t={title}</post>\r\n"
                          "    <charset>utf-8</charset>\r\n"
                          "    <fail>not added</fail>\r\n"
                          "    <fail>*error*</fail>\r\n"
                          "    <success>was added</success>\r\n"
                          "    <sub><name>News</name><location>news</location></sub>\r\n"
                          "    <sub><name>Tech</name><location></location></sub>\r\n"
                          "</script>\r\n"));
    // Equality covers the repeated fail elements and both subs, so an element lost on either way
    // shows up here.
    QCOMPARE(DirectoryScript::read(script.text(), ScriptKind::Manual), script);
}

void tst_DirectoryScript::read_emptyFailElement_laterFailTextsKept()
{
    // An empty fail element is dropped without ending the list: three elements give two texts.
    // Subs follow another rule, since an empty sub element ends theirs.
    const DirectoryScript script = DirectoryScript::read(
        QStringLiteral("<script><name>N</name><fail></fail><fail>b</fail><fail>c</fail></script>"),
        ScriptKind::Automatic);
    QCOMPARE(script.failTexts, QStringList({ "b", "c" }));
}

void tst_DirectoryScript::catalogueRoundTrip_scriptToUpdateToScript_keepsEveryElement()
{
    // Two folders, so that what is read at the end can have come from the update alone and not
    // from the files first written.
    QTemporaryDir source, target;
    QVERIFY(source.isValid() && target.isValid());
    const DirectoryScript full = fullScript();
    DirectoryScript notify = DirectoryScript::created(ScriptKind::Automatic,
        QStringLiteral("Notify"), QStringLiteral("https://n.example/pubnotify?url={url}"));
    notify.protocolText = QStringLiteral("get");
    // The quotation marks and the colon have to come through the update body unchanged.
    notify.failTexts = QStringList { QStringLiteral("\"status\":\"false\"") };
    DirectoryScript later = DirectoryScript::created(
        ScriptKind::Automatic, QStringLiteral("Later"), QStringLiteral("https://l.example/"));
    later.protocolText = QStringLiteral("carrier-pigeon");
    // Written in UTF-8: its name and sub name are outside the single-byte table.
    DirectoryScript japanese = DirectoryScript::created(ScriptKind::Automatic,
        QStringLiteral("\u65e5\u672c Directory"), QStringLiteral("http://xn--r8jz45g.jp/add/"));
    japanese.subs = { { QStringLiteral("\u30cb\u30e5\u30fc\u30b9"), QStringLiteral("news") } };
    ScriptCatalogue catalogue(source.path());
    // addScript picks the file names itself. The Japanese script lands in automatic_directory.xml:
    // of its name, the ASCII word is what remains, in lower case.
    for (const DirectoryScript &script : { full, notify, later, japanese })
        QVERIFY(catalogue.addScript(script));
    // Checks raw bytes, since a parsed name would not show how it was stored: the encoding element
    // comes first, and the name starts with e6 97 a5, the UTF-8 form of its first character.
    QVERIFY(
        readAll(source.filePath(QStringLiteral("automatic_directory.xml")))
            .startsWith("<script>\r\n    <encoding>utf-8</encoding>\r\n    <name>\xe6\x97\xa5"));

    QStringList skipped;
    QList<TranslatableText> cannotRun;
    // Reports through two lists: scripts left out of the body, and scripts that are in it but
    // cannot run here. The unknown protocol belongs in the second, so the first must stay empty.
    const QByteArray body = buildUpdateBody(source.path(), &skipped, &cannotRun);
    QCOMPARE(skipped, QStringList());
    // A script this program cannot send still goes out whole.
    QCOMPARE(englishTexts(cannotRun),
        QStringList({ "automatic_later.xml: cannot run: unknown protocol \"carrier-pigeon\"" }));

    // The body is bytes, while updateScripts takes text, so it goes through the single-byte codec
    // first. The byte comparison below shows that the UTF-8 script comes through this as well.
    const UpdateOutcome outcome = updateScripts(SingleByteCodec::decode(body), target.path());
    // All four, the one with the unknown protocol among them.
    QCOMPARE(outcome.writtenCount, 4);
    const ScriptCatalogue updated(target.path());
    for (const DirectoryScript &script : { full, notify, later, japanese }) {
        // The name follows from kind and script name alone, so the same call finds the file in
        // both folders.
        const QString fileName = ScriptCatalogue::newScriptFileName(script.kind, script.name);
        QCOMPARE(updated.script(fileName, script.kind), script);
        // Stricter than the line above: a file written anew with other blanks or another encoding
        // could parse to an equal script and still differ here.
        QCOMPARE(readAll(target.filePath(fileName)), readAll(source.filePath(fileName)));
    }
}

void tst_DirectoryScript::entries_unknownProtocol_listedUntickedWithReason()
{
    QTemporaryDir folder;
    ScriptCatalogue catalogue(folder.path());
    DirectoryScript later = DirectoryScript::created(
        ScriptKind::Automatic, QStringLiteral("Later"), QStringLiteral("https://l.example/"));
    later.protocolText = QStringLiteral("carrier-pigeon");
    // With a sub, the entry is shown under the sub's name, hence Later A and not Later in the
    // checks below. The sub also matters for the removal list at the end, where scripts without
    // subs start unticked.
    later.subs = { { QStringLiteral("Later A"), QStringLiteral("a") } };
    DirectoryScript notify = DirectoryScript::created(ScriptKind::Automatic,
        QStringLiteral("Notify"), QStringLiteral("https://n.example/?u={url}"));
    notify.protocolText = QStringLiteral("get");
    QVERIFY(catalogue.addScript(later));
    QVERIFY(catalogue.addScript(notify));

    const QVector<ScriptEntry> entries = catalogue.entries(ScriptKind::Automatic);
    QCOMPARE(entries.size(), 2);
    // Entries come in file name order, so automatic_later.xml stands before the Notify script,
    // whichever was added first.
    QCOMPARE(entries.at(0).text, QStringLiteral("Later A"));
    QVERIFY(!entries.at(0).checked);
    QCOMPARE(entries.at(0).protocol, Protocol::Unknown);
    QCOMPARE(entries.at(0).protocolShownName, QStringLiteral("carrier-pigeon"));
    // The reason is a translatable text; the test compares its English form and so does not depend
    // on the language in use.
    QCOMPARE(entries.at(0).cannotRunReason.english(),
        QStringLiteral("cannot run: unknown protocol \"carrier-pigeon\""));
    QCOMPARE(entries.at(1).text, QStringLiteral("Notify"));
    QVERIFY(entries.at(1).checked);
    QCOMPARE(entries.at(1).protocol, Protocol::Get);
    QCOMPARE(entries.at(1).cannotRunReason.english(), QString());

    // Removing runs nothing: the script can be ticked there like any other.
    ScriptListOptions removal;
    removal.forRemoval = true;
    removal.startUnchecked = false;
    const QVector<ScriptEntry> removable = catalogue.entries(ScriptKind::Automatic, removal);
    // Ticked because the entry belongs to a group; the unknown protocol that unticked it above
    // plays no part here.
    QVERIFY(removable.at(0).checked);
    QCOMPARE(removable.at(0).cannotRunReason.english(), QString());
}

void tst_DirectoryScript::readFile_encodingElement_decidesHowBytesAreRead_data()
{
    // Raw bytes, because the choice of decoding is what is tested.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");

    // The byte e9 gives an accented e, 80 the euro sign, and 81 becomes U+0081 instead of a
    // replacement character.
    QTest::newRow("no encoding: single-byte as always")
        << QByteArray("<script><name>Caf\xe9 \x80\x81</name></script>")
        << QStringLiteral("Caf\u00e9 \u20ac\u0081");
    // The bytes c3 a9 become two characters here: valid UTF-8 is not detected from the bytes, it
    // has to be named.
    QTest::newRow("UTF-8 bytes without the element stay single-byte") << QByteArray(
        "<script><name>Caf\xc3\xa9</name></script>") << QStringLiteral("Caf\u00c3\u00a9");
    QTest::newRow("utf-8") << QByteArray(
        "<script>\r\n    <encoding>utf-8</encoding>\r\n    <name>\xe6\x97\xa5\xe6\x9c\xac "
        "Caf\xc3\xa9</name>\r\n</script>\r\n")
                           << QStringLiteral("\u65e5\u672c Caf\u00e9");
    // The element counts wherever it stands, even after the name it governs, so it must be found
    // before anything is decoded. Blanks, case and the missing hyphen do not matter.
    QTest::newRow("blanks and case, after the name")
        << QByteArray("<script><name>\xc5\x81ukasz</name><encoding> UTF8 </encoding></script>")
        << QStringLiteral("\u0141ukasz");
    QTest::newRow("another encoding named: single-byte")
        << QByteArray("<script><encoding>latin-9</encoding><name>\xe9</name></script>")
        << QStringLiteral("\u00e9");
    // Without its closing tag the encoding element does not count, so c3 a9 is read as two
    // characters.
    QTest::newRow("element never closed: single-byte")
        << QByteArray("<script><encoding>utf-8<name>\xc3\xa9</name></script>")
        << QStringLiteral("\u00c3\u00a9");
    // The stray byte ff turns into the replacement character U+FFFD and the rest of the name is
    // kept.
    QTest::newRow("invalid UTF-8 read without failing")
        << QByteArray("<script><encoding>utf-8</encoding><name>a\xff</name></script>")
        << QStringLiteral("a\ufffd");
}

void tst_DirectoryScript::readFile_encodingElement_decidesHowBytesAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(DirectoryScript::readFile(bytes, ScriptKind::Automatic).name, name);

    // The catalogue reads its files the same way.
    QTemporaryDir folder;
    // The prefix and the ending are needed, or the catalogue would not list the file as an
    // automatic script.
    QFile file(folder.filePath(QStringLiteral("automatic_x.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what QFile still buffers; the listing below opens the file anew and has
    // to find all of it.
    file.close();
    const QVector<ScriptEntry> entries
        = ScriptCatalogue(folder.path()).entries(ScriptKind::Automatic);
    QCOMPARE(entries.size(), 1);
    // A script without subs gives one entry whose text is the script's own name, so the entry
    // shows how the bytes were decoded.
    QCOMPARE(entries.at(0).text, name);
}

void tst_DirectoryScript::text_characterOutsideSingleByte_writtenAsUtf8()
{
    // Single-byte while every character fits, byte for byte as before.
    const DirectoryScript cafe
        = DirectoryScript::created(ScriptKind::Manual, QStringLiteral("Caf\u00e9 \u20ac"),
            QStringLiteral("http://c.example/"), QStringLiteral("n=\u00e9"));
    // The accented e is stored as e9 and the euro sign as 80, with no encoding element. The
    // charset element says utf-8 all the same: it does not decide how the file is read.
    QCOMPARE(cafe.fileBytes(),
        QByteArray("<script>\r\n    <name>Caf\xe9 \x80</name>\r\n"
                   "    <location>http://c.example/</location>\r\n    <post>n=\xe9</post>\r\n"
                   "    <charset>utf-8</charset>\r\n</script>\r\n"));

    // One character outside the table, here in the form only, makes it UTF-8.
    const DirectoryScript polish
        = DirectoryScript::created(ScriptKind::Manual, QStringLiteral("Caf\u00e9"),
            QStringLiteral("http://c.example/"), QStringLiteral("author=\u0141ukasz"));
    const QByteArray bytes = polish.fileBytes();
    // The switch is for the whole file: the l with stroke in the form becomes c5 81, and the name,
    // which would have fitted, is now c3 a9 too. The encoding element is put first so that a
    // reader can tell.
    QCOMPARE(bytes,
        QByteArray("<script>\r\n    <encoding>utf-8</encoding>\r\n    <name>Caf\xc3\xa9</name>\r\n"
                   "    <location>http://c.example/</location>\r\n"
                   "    <post>author=\xc5\x81ukasz</post>\r\n"
                   "    <charset>utf-8</charset>\r\n</script>\r\n"));
    // Equal to a script made without any mention of an encoding: that element belongs to the file,
    // not to the script.
    QCOMPARE(DirectoryScript::readFile(bytes, ScriptKind::Manual), polish);
}

void tst_DirectoryScript::read_locations_takenInAsciiFormOrNotRunnable_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("subLocation");
    QTest::addColumn<QString>("asciiLocation");
    QTest::addColumn<QString>("asciiSubLocation");
    QTest::addColumn<QString>("reason");

    // An address already in ASCII is not touched, not even the malformed escape %zz or the braces
    // of the placeholder.
    QTest::newRow("ASCII as written") << "http://a.example/ping?u={url}&x=%zz"
                                      << ""
                                      << "http://a.example/ping?u={url}&x=%zz"
                                      << ""
                                      << "";
    // The host goes into its xn-- form and the path into percent-encoded UTF-8, three bytes a
    // character here, while the placeholder in the query keeps its braces for the later filling
    // in.
    QTest::newRow("IDNA host, encoded path")
        << QStringLiteral("http://\u4f8b\u3048.jp/\u30d5\u30a3?u={url}") << ""
        << "http://xn--r8jz45g.jp/%E3%83%95%E3%82%A3?u={url}"
        << ""
        << "";
    // A sub location is the tail of an address, not a host: the accented e becomes %C3%A9 and the
    // blank %20.
    QTest::newRow("sub location encoded as the address's end")
        << QStringLiteral("http://\u4f8b\u3048.jp/") << QStringLiteral("\u00e9t\u00e9 news")
        << "http://xn--r8jz45g.jp/"
        << "%C3%A9t%C3%A9%20news"
        << "";
    // IDNA treats the ideographic full stop U+3002 as a dot, so two in a row leave an empty label
    // and the host has no ASCII form. The location then stays as written.
    QTest::newRow("host without an ASCII form")
        << QStringLiteral("http://a\u3002\u3002b/") << ""
        << QStringLiteral("http://a\u3002\u3002b/") << ""
        << QStringLiteral(
               "cannot run: the host name \"a\u3002\u3002b\" cannot be written in ASCII");
    // The script's own location is fine; the bad host appears only once the sub is appended to it.
    // The check therefore has to look at the joined address.
    QTest::newRow("sub making a host without an ASCII form")
        << "http://x.example" << QStringLiteral("\u3002\u3002b/") << "http://x.example"
        << QStringLiteral("\u3002\u3002b/")
        << QStringLiteral(
               "cannot run: the host name \"x.example\u3002\u3002b\" cannot be written in ASCII");
}

void tst_DirectoryScript::read_locations_takenInAsciiFormOrNotRunnable()
{
    QFETCH(QString, location);
    QFETCH(QString, subLocation);
    QFETCH(QString, asciiLocation);
    QFETCH(QString, asciiSubLocation);
    QFETCH(QString, reason);

    QString text = QStringLiteral("<script><name>N</name><location>") + location
        + QStringLiteral("</location>");
    if (!subLocation.isEmpty())
        text += QStringLiteral("<sub><name>S</name><location>") + subLocation
            + QStringLiteral("</location></sub>");
    text += QStringLiteral("</script>");
    const DirectoryScript script = DirectoryScript::read(text, ScriptKind::Automatic);
    QCOMPARE(script.location, asciiLocation);
    // value(0) returns an empty sub when there is none, so a lost sub fails the comparison instead
    // of reading past the end.
    if (!subLocation.isEmpty())
        QCOMPARE(script.subs.value(0).location, asciiSubLocation);
    QCOMPARE(script.cannotRunReason(), reason);

    // The file keeps what was written; the list tells why it cannot run.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("automatic_n.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text starts with the eight characters of the opening script tag. mid(8) cuts them off so
    // that the tag can be written again with the encoding element after it; without that element
    // the UTF-8 bytes would be read as single-byte.
    file.write("<script><encoding>utf-8</encoding>" + text.mid(8).toUtf8());
    file.close();
    const QVector<ScriptEntry> entries
        = ScriptCatalogue(folder.path()).entries(ScriptKind::Automatic);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).cannotRunReason.english(), reason);
    // With the default options the reason alone decides the tick: an entry that cannot run starts
    // unticked.
    QCOMPARE(entries.at(0).checked, reason.isEmpty());
}

// Starts a QCoreApplication, so no display is needed. The moc output is included below because the
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_DirectoryScript)
#include "tst_directoryscript.moc"
