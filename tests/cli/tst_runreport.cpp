// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/RunReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cstdio>

namespace {

// The line a QJsonObject of the same values writes: what every script
// reading the output has been given so far.
QByteArray objectLine(const ScriptEntry &entry, const SubmissionOutcome &outcome)
{
    // Indexed by the numeric value of the result, so 0 reads "accepted" and 3 "skipped"; the order
    // has to follow SubmissionOutcome::Result.
    static const char *const names[] = { "accepted", "failed", "covered", "skipped" };
    QJsonObject line;
    // QJsonObject keeps its keys sorted, so the order of these inserts never reaches the bytes;
    // the report has to write its keys alphabetically.
    line.insert(QStringLiteral("feed"), QStringLiteral("https://example.com/feed.xml"));
    line.insert(QStringLiteral("name"), entry.text);
    line.insert(QStringLiteral("script"), entry.key);
    line.insert(QStringLiteral("protocol"), entry.protocolShownName);
    line.insert(QStringLiteral("outcome"), QLatin1String(names[int(outcome.result)]));
    line.insert(QStringLiteral("rows"), QJsonArray::fromStringList(englishTexts(outcome.rowTexts)));
    line.insert(QStringLiteral("httpStatus"), outcome.httpStatus);
    // A default QJsonValue is null, so an empty reason is written as null and not as "".
    line.insert(QStringLiteral("reason"),
        outcome.reason.isEmpty() ? QJsonValue() : QJsonValue(outcome.reason));
    line.insert(QStringLiteral("replyPage"),
        outcome.replyPage.isEmpty() ? QJsonValue() : QJsonValue(outcome.replyPage));
    line.insert(QStringLiteral("seconds"), outcome.seconds);
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

} // namespace

class tst_RunReport : public QObject
{
    Q_OBJECT

private slots:
    void json_entryLine_sameBytesAsJsonObject_data();
    void json_entryLine_sameBytesAsJsonObject();
};

void tst_RunReport::json_entryLine_sameBytesAsJsonObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("result");
    QTest::newRow("plain") << "Dir 001" << QStringList() << 0;
    QTest::newRow("quote and backslash")
        << "A \"quoted\" C:\\name" << QStringList { "said \"no\"" } << 1;
    // 0x1f is the last character JSON requires to be escaped; 0x7f lies past that range.
    QTest::newRow("control characters")
        << QStringLiteral("tab\there\nline\x01\x1f\x7f") << QStringList { "\r\b\f" } << 1;
    QTest::newRow("beyond ASCII") << QStringLiteral("Caf\u00e9 \u65e5\u672c \U0001F600")
                                  << QStringList { QStringLiteral("\u00a0nbsp") } << 3;
    // A surrogate without its partner has no UTF-8 form, so the report must replace it just as
    // QJsonDocument does.
    QTest::newRow("lone surrogates")
        << (QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b") + QChar(0xdc00))
        << QStringList { QString(QChar(0xdfff)) } << 1;
    QTest::newRow("slash and braces") << "http://x/{url}?a=1&b=[2]" << QStringList() << 2;
    QTest::newRow("several rows") << "Dir" << QStringList { "one", "", "three" } << 1;
}

void tst_RunReport::json_entryLine_sameBytesAsJsonObject()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(int, result);

    ScriptEntry entry;
    entry.text = text;
    entry.key = QStringLiteral("automatic_") + text + QStringLiteral(".xml");
    entry.protocolShownName = text.isEmpty() ? QStringLiteral("ping") : text.left(3);
    SubmissionOutcome outcome;
    outcome.result = SubmissionOutcome::Result(result);
    outcome.httpStatus = result == 1 ? 503 : 200;
    // Multiples of an eighth are exact in binary: result 3 gives 0.375, with no rounding tail.
    outcome.seconds = result * 0.125;
    for (const QString &row : rows)
        outcome.rowTexts << row;
    // Reason and reply page are filled for failures; the rows with another result cover the null
    // branch.
    if (result == 1) {
        outcome.reason = QStringLiteral("rejected ") + text;
        outcome.replyPage = QStringLiteral("/tmp/") + text;
    }

    std::FILE *out = std::tmpfile();
    QVERIFY(out);
    // Closes the file on an early return from a failed check too. Declared before the report, it
    // runs after the report is destroyed.
    const auto closeOut = qScopeGuard([out] { std::fclose(out); });
    // Both streams are one file, so stray text on either would break the comparison.
    RunReport report(true, out, out);
    report.begin(1, QStringLiteral("https://example.com/feed.xml"));
    report.entryFinished(entry, outcome);
    // C requires a repositioning between writing and reading one stream; this also flushes what
    // was written.
    std::rewind(out);
    char buffer[4096];
    const size_t got = std::fread(buffer, 1, sizeof buffer, out);
    const QByteArray written(buffer, qsizetype(got));
    // The compact JSON has no line feed, so the report's own is checked here and then cut off.
    QVERIFY(written.endsWith('\n'));
    const QByteArray line = written.chopped(1);

    QCOMPARE(line, objectLine(entry, outcome));
}

QTEST_GUILESS_MAIN(tst_RunReport)
#include "tst_runreport.moc"
