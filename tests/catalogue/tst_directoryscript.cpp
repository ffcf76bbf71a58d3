#include "catalogue/DirectoryScript.h"
#include "catalogue/ScriptCatalogue.h"
#include "catalogue/UpdateFile.h"
#include "text/SingleByteCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A script holding every element a script can hold.
DirectoryScript fullScript()
{
    DirectoryScript script
        = DirectoryScript::created(ScriptKind::Manual, QStringLiteral("Full Caf\u00e9"),
            QStringLiteral("http://f.example/add?x="), QStringLiteral("u={url}&t={title}"));
    script.protocolText = QStringLiteral("form-v2");
    script.failTexts = QStringList { QStringLiteral("not added"), QStringLiteral("*error*") };
    script.successText = QStringLiteral("was added");
    script.subs = { { QStringLiteral("News"), QStringLiteral("news") },
        { QStringLiteral("Tech"), QString() } };
    return script;
}

} // namespace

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
};

void tst_DirectoryScript::protocol_scriptElements_chooseSenderAsBefore_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("shownName");

    QTest::newRow("no protocol, no form: ping") << false << "" << int(Protocol::Ping) << "ping";
    QTest::newRow("no protocol, a form: hub")
        << false << "<post>hub.mode=publish&hub.url={url}</post>" << int(Protocol::WebSub)
        << "websub";
    QTest::newRow("ping named despite a form")
        << false << "<protocol>ping</protocol><post>x=1</post>" << int(Protocol::Ping) << "ping";
    QTest::newRow("websub, blanks and case")
        << false << "<protocol> WebSub\r\n</protocol>" << int(Protocol::WebSub) << "websub";
    QTest::newRow("get") << false << "<protocol>get</protocol>" << int(Protocol::Get) << "get";
    QTest::newRow("extended ping") << false << "<protocol>Extended-Ping</protocol>"
                                   << int(Protocol::ExtendedPing) << "extended-ping";
    QTest::newRow("indexnow, a form kept but not used")
        << false << "<protocol> indexnow </protocol><post>x=1</post>" << int(Protocol::IndexNow)
        << "indexnow";
    QTest::newRow("blank protocol: as before")
        << false << "<protocol> </protocol>" << int(Protocol::Ping) << "ping";
    QTest::newRow("unknown") << false << "<protocol>carrier-pigeon</protocol>"
                             << int(Protocol::Unknown) << "carrier-pigeon";
    QTest::newRow("form cannot be named")
        << false << "<protocol>form</protocol>" << int(Protocol::Unknown) << "form";
    QTest::newRow("manual script: a form")
        << true << "<protocol>get</protocol>" << int(Protocol::Form) << "form";
}

void tst_DirectoryScript::protocol_scriptElements_chooseSenderAsBefore()
{
    QFETCH(bool, manual);
    QFETCH(QString, elements);
    QFETCH(int, protocol);
    QFETCH(QString, shownName);
    const DirectoryScript script = DirectoryScript::read(
        QStringLiteral("<script><name>D</name><location>http://d.example/</location>%1</script>")
            .arg(elements),
        manual ? ScriptKind::Manual : ScriptKind::Automatic);
    QCOMPARE(int(script.protocol()), protocol);
    QCOMPARE(script.protocolShownName(), shownName);
    QCOMPARE(script.cannotRunReason().isEmpty(), protocol != int(Protocol::Unknown));
    if (protocol == int(Protocol::Unknown))
        QCOMPARE(script.cannotRunReason(),
            QStringLiteral("cannot run: unknown protocol \"%1\"").arg(shownName));
}

void tst_DirectoryScript::text_everyElement_writtenInLayoutAndReadBack()
{
    const DirectoryScript script = fullScript();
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
    QCOMPARE(DirectoryScript::read(script.text(), ScriptKind::Manual), script);
}

void tst_DirectoryScript::read_emptyFailElement_laterFailTextsKept()
{
    const DirectoryScript script = DirectoryScript::read(
        QStringLiteral("<script><name>N</name><fail></fail><fail>b</fail><fail>c</fail></script>"),
        ScriptKind::Automatic);
    QCOMPARE(script.failTexts, QStringList({ "b", "c" }));
}

void tst_DirectoryScript::catalogueRoundTrip_scriptToUpdateToScript_keepsEveryElement()
{
    QTemporaryDir source, target;
    QVERIFY(source.isValid() && target.isValid());
    const DirectoryScript full = fullScript();
    DirectoryScript notify = DirectoryScript::created(ScriptKind::Automatic,
        QStringLiteral("Notify"), QStringLiteral("https://n.example/pubnotify?url={url}"));
    notify.protocolText = QStringLiteral("get");
    notify.failTexts = QStringList { QStringLiteral("\"status\":\"false\"") };
    DirectoryScript later = DirectoryScript::created(
        ScriptKind::Automatic, QStringLiteral("Later"), QStringLiteral("https://l.example/"));
    later.protocolText = QStringLiteral("carrier-pigeon");
    ScriptCatalogue catalogue(source.path());
    for (const DirectoryScript &script : { full, notify, later })
        QVERIFY(catalogue.addScript(script));

    QStringList skipped, cannotRun;
    const QByteArray body = buildUpdateBody(source.path(), &skipped, &cannotRun);
    QCOMPARE(skipped, QStringList());
    // A script this program cannot send still goes out whole.
    QCOMPARE(cannotRun,
        QStringList({ "automatic_later.xml: cannot run: unknown protocol \"carrier-pigeon\"" }));

    const UpdateOutcome outcome = updateScripts(SingleByteCodec::decode(body), target.path());
    QCOMPARE(outcome.writtenCount, 3);
    const ScriptCatalogue updated(target.path());
    for (const DirectoryScript &script : { full, notify, later }) {
        const QString fileName = ScriptCatalogue::newScriptFileName(script.kind, script.name);
        QCOMPARE(updated.script(fileName, script.kind), script);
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
    later.subs = { { QStringLiteral("Later A"), QStringLiteral("a") } };
    DirectoryScript notify = DirectoryScript::created(ScriptKind::Automatic,
        QStringLiteral("Notify"), QStringLiteral("https://n.example/?u={url}"));
    notify.protocolText = QStringLiteral("get");
    QVERIFY(catalogue.addScript(later));
    QVERIFY(catalogue.addScript(notify));

    const QVector<ScriptEntry> entries = catalogue.entries(ScriptKind::Automatic);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).text, QStringLiteral("Later A"));
    QVERIFY(!entries.at(0).checked);
    QCOMPARE(entries.at(0).protocol, Protocol::Unknown);
    QCOMPARE(entries.at(0).protocolShownName, QStringLiteral("carrier-pigeon"));
    QCOMPARE(entries.at(0).cannotRunReason,
        QStringLiteral("cannot run: unknown protocol \"carrier-pigeon\""));
    QCOMPARE(entries.at(1).text, QStringLiteral("Notify"));
    QVERIFY(entries.at(1).checked);
    QCOMPARE(entries.at(1).protocol, Protocol::Get);
    QCOMPARE(entries.at(1).cannotRunReason, QString());

    // Removing runs nothing: the script can be ticked there like any other.
    ScriptListOptions removal;
    removal.forRemoval = true;
    removal.startUnchecked = false;
    const QVector<ScriptEntry> removable = catalogue.entries(ScriptKind::Automatic, removal);
    QVERIFY(removable.at(0).checked);
    QCOMPARE(removable.at(0).cannotRunReason, QString());
}

QTEST_GUILESS_MAIN(tst_DirectoryScript)
#include "tst_directoryscript.moc"
