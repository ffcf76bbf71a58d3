// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TranslatableText.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {

// Gives a German text for the few templates below, as a translation file
// would, without needing one.
class GermanTranslator : public QTranslator
{
public:
    // Answers for the context Test only. A null string means that this translator has nothing, and
    // Qt then falls back to the English source, which is what the untranslated rows count on.
    QString translate(
        const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "Test") != 0)
            return {};
        const QString english = QString::fromUtf8(source);
        if (english == QLatin1String("Submitting feed to %1: Invalid Directory"))
            return QStringLiteral("Feed wird an %1 übermittelt: Ungültiges Verzeichnis");
        // The placeholders stand in the other order than in English; filling them by number, not
        // by position, gives 5 and 3 their right places.
        if (english == QLatin1String("%1 of %2 directories took your feed"))
            return QStringLiteral("Ihr Feed wurde von %2 Verzeichnissen %1-mal angenommen");
        if (english == QLatin1String("Unable to connect"))
            return QStringLiteral("Keine Verbindung möglich");
        if (english == QLatin1String("%1 (%2)"))
            return QStringLiteral("%1 [%2]");
        return {};
    }
};

} // namespace

// Lets the type serve as a test data column; it has to stand before the first use in addColumn and
// QFETCH.
Q_DECLARE_METATYPE(TranslatableText)

class TranslatableTextTest : public QObject
{
    Q_OBJECT

private slots:
    void bothLanguages_data();
    void bothLanguages();
    void plainTextIsNeverTranslated();
    void comparesByTemplateAndArguments();

private:
    // Fixes the context to the one the translator answers for. Arguments are themselves
    // translatable texts, and a plain QString converts to one that stays as it is, so both kinds
    // can be mixed in one list.
    static TranslatableText text(const char *source, const QList<TranslatableText> &arguments = {})
    {
        return TranslatableText("Test", source, arguments);
    }
};

void TranslatableTextTest::bothLanguages_data()
{
    QTest::addColumn<TranslatableText>("text");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    QTest::newRow("argument")
        << text("Submitting feed to %1: Invalid Directory", { QStringLiteral("Ping-O-Matic") })
        << QStringLiteral("Submitting feed to Ping-O-Matic: Invalid Directory")
        << QStringLiteral("Feed wird an Ping-O-Matic übermittelt: Ungültiges Verzeichnis");
    // The translation may put the arguments in another order.
    QTest::newRow("reordered") << text(
        "%1 of %2 directories took your feed", { QStringLiteral("3"), QStringLiteral("5") })
                               << QStringLiteral("3 of 5 directories took your feed")
                               << QStringLiteral(
                                      "Ihr Feed wurde von 5 Verzeichnissen 3-mal angenommen");
    // A translated argument inside a translated template; the plain one
    // (a system error string) stays as it came.
    QTest::newRow("nested") << text(
        "%1 (%2)", { text("Unable to connect"), QStringLiteral("Connection refused") })
                            << QStringLiteral("Unable to connect (Connection refused)")
                            << QStringLiteral("Keine Verbindung möglich [Connection refused]");
    // An argument holding a placeholder is text, never filled in again.
    QTest::newRow("argument with a percent sign")
        << text("%1 of %2 directories took your feed",
               { QStringLiteral("%2"), QStringLiteral("100%") })
        << QStringLiteral("%2 of 100% directories took your feed")
        << QStringLiteral("Ihr Feed wurde von 100% Verzeichnissen %2-mal angenommen");
    // No translation known: English, with its arguments.
    QTest::newRow("untranslated template")
        << text("%1 answered", { QStringLiteral("Hub") }) << QStringLiteral("Hub answered")
        << QStringLiteral("Hub answered");
    // With one argument for two placeholders, the second stays visible as %2 and nothing fails.
    QTest::newRow("missing argument")
        << text("%1 and %2", { QStringLiteral("one") }) << QStringLiteral("one and %2")
        << QStringLiteral("one and %2");
}

void TranslatableTextTest::bothLanguages()
{
    QFETCH(TranslatableText, text);
    QFETCH(QString, english);
    QFETCH(QString, german);

    QCOMPARE(text.english(), english);
    // No translator is installed yet, so both languages give the English text.
    QCOMPARE(text.translated(), english);
    GermanTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The same object now answers in German: the translation is looked up when it is asked for,
    // not fixed when the text was built.
    QCOMPARE(text.translated(), german);
    // Whatever is written to disk stays English.
    QCOMPARE(text.english(), english);
    // The next row again expects English at first, so the translator must not stay installed.
    QCoreApplication::removeTranslator(&translator);
}

void TranslatableTextTest::plainTextIsNeverTranslated()
{
    GermanTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // A directory named like one of our texts is still its name.
    const TranslatableText name(QStringLiteral("Unable to connect"));
    QCOMPARE(name.translated(), QStringLiteral("Unable to connect"));
    QCOMPARE(name.english(), QStringLiteral("Unable to connect"));
    // Without arguments nothing is filled in, so %1 in a plain text survives.
    QCOMPARE(TranslatableText(QStringLiteral("%1 stays")).english(), QStringLiteral("%1 stays"));
    QVERIFY(TranslatableText().isEmpty());
    QVERIFY(TranslatableText().english().isEmpty());
    // Both entries read the same in English, yet only the one built with a context is translated;
    // the list keeps the order given.
    QCOMPARE(translatedTexts({ text("Unable to connect"), name }),
        QStringList(
            { QStringLiteral("Keine Verbindung möglich"), QStringLiteral("Unable to connect") }));
    QCOMPARE(englishTexts({ text("Unable to connect"), name }),
        QStringList({ QStringLiteral("Unable to connect"), QStringLiteral("Unable to connect") }));
    QCoreApplication::removeTranslator(&translator);
}

void TranslatableTextTest::comparesByTemplateAndArguments()
{
    const TranslatableText invalid
        = text("Submitting feed to %1: Invalid Directory", { QStringLiteral("A") });
    QCOMPARE(invalid, text("Submitting feed to %1: Invalid Directory", { QStringLiteral("A") }));
    // The template is the same here, so only the argument can make the two differ.
    QVERIFY(invalid != text("Submitting feed to %1: Invalid Directory", { QStringLiteral("B") }));
    // The same English from a literal is another text: only one is translated.
    QVERIFY(invalid != TranslatableText(invalid.english()));
    // The context counts as well, since the same English may be translated differently elsewhere.
    QVERIFY(text("Unable to connect") != TranslatableText("Other", "Unable to connect"));
}

QTEST_GUILESS_MAIN(TranslatableTextTest)
#include "tst_translatabletext.moc"
