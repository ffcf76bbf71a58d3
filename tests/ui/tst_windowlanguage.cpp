// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PastResultCase.h"
#include "WizardFixture.h"

#include "settings/Translations.h"
#include "ui/DownloadPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTranslator>

// The window in German and in English: every page shows its texts in the
// language chosen, and none is cut off. German runs longer than English, so a
// page laid out for the English words alone would clip it. Set
// QUILLMERE_SHOTS_DIR to also save each page, in "en" and "de" below it.
class tst_windowlanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void page_bothLanguages_germanTextsAndNothingCut_data();
    void page_bothLanguages_germanTextsAndNothingCut();
    void messages_german_translated();
    void pastResult_german_sentences_data();
    void pastResult_german_sentences();

private:
    QLocale m_startLocale;
};

namespace {
using P = WizardPage;

const P kPages[] = { P::TaskMenu, P::AutomaticFeed, P::AutomaticDirectories, P::AutomaticReady,
    P::ManualFeed, P::FeedDownload, P::AuthorDetails, P::FeedDetails, P::DescriptionDetails,
    P::ManualDirectories, P::ManualReady, P::CatalogueUpdate, P::UpdateFinished, P::SubmissionLog,
    P::SubmissionFinished, P::UpkeepMenu, P::NewScriptKind, P::NewScriptDetails, P::NewScriptSaved,
    P::RemoveScripts, P::ScriptsRemoved, P::IndexNowSetup, P::PastSubmissions };

// Words German takes over unchanged: the program's and protocols' names, and
// "Feed", which German users call a feed too.
bool sameInEveryLanguage(const QString &text)
{
    static const QStringList names { QStringLiteral("Quillmere"), QStringLiteral("IndexNow"),
        QStringLiteral("Ping"), QStringLiteral("&Feed:") };
    bool hasLetter = false;
    for (QChar c : text)
        hasLetter = hasLetter || c.isLetter();
    return !hasLetter || text.contains(QLatin1String("://")) || names.contains(text);
}

void useGerman()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString language
        = Translations::install({ QStringLiteral("quillmere"), QStringLiteral("quillmere-submit") },
            QStringLiteral(QUILLMERE_BUILD_DIR "/translations"));
    QCOMPARE(language, QStringLiteral("de"));
}

void removeTranslations()
{
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// One shown text: which widget, what it says, and whether it shows whole.
struct ShownText
{
    QString widget;
    QString text;
    QString cut; // empty when the text shows whole
};

QString describe(const QWidget *widget, int index)
{
    return widget->objectName().isEmpty()
        ? QStringLiteral("%1 #%2").arg(QLatin1String(widget->metaObject()->className())).arg(index)
        : widget->objectName();
}

QString sizes(const QSize &needed, const QSize &has)
{
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(has.width())
        .arg(has.height());
}

// Whether a label or button shows its text whole in the room it was given.
QString cutOf(QWidget *widget, const QRect &window, const QRect &inWindow)
{
    if (!window.contains(inWindow))
        return QStringLiteral("outside the window");
    if (widget->hasHeightForWidth()) {
        const int needed = widget->heightForWidth(widget->width());
        return widget->height() >= needed ? QString()
                                          : sizes(QSize(widget->width(), needed), widget->size());
    }
    const QSize hint = widget->sizeHint();
    return widget->width() >= hint.width() && widget->height() >= hint.height()
        ? QString()
        : sizes(hint, widget->size());
}

// Every label, button and list option the window shows now, in the order the
// widgets were made, so two windows built alike line up text for text.
QVector<ShownText> shownTexts(WizardWindow &w)
{
    QVector<ShownText> shown;
    const QRect window = w.rect();
    const auto widgets = w.findChildren<QWidget *>();
    int index = 0;
    for (QWidget *widget : widgets) {
        ++index;
        if (!widget->isVisible())
            continue;
        const QRect inWindow(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->text().isEmpty())
                shown.append(
                    { describe(widget, index), label->text(), cutOf(widget, window, inWindow) });
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            shown.append(
                { describe(widget, index), button->text(), cutOf(widget, window, inWindow) });
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // The options a closed list shows one at a time: each must fit
            // the field it is shown in.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = combo->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int item = 0; item < combo->count(); ++item) {
                const QString text = combo->itemText(item);
                const int needed = combo->fontMetrics().horizontalAdvance(text);
                shown.append(
                    { describe(widget, index) + QStringLiteral(" option %1").arg(item), text,
                        !window.contains(inWindow) || needed <= field.width()
                            ? QString()
                            : sizes(QSize(needed, field.height()), field.size()) });
            }
        }
    }
    return shown;
}

// The page as a user sees it, its layouts settled.
QVector<ShownText> visit(P page, const QString &language)
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, page);
    if (page == P::SubmissionLog) {
        // the log's buttons show once the run has ended
        if (!QTest::qWaitFor(
                [&w] { return control(*w, QStringLiteral("logButtons"))->isVisible(); }, 20000))
            qWarning("the run did not end");
    }
    // Layouts settle through posted requests, each level posting the next.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString dir = qEnvironmentVariable("QUILLMERE_SHOTS_DIR");
    if (!dir.isEmpty()) {
        const QString folder = dir + QLatin1Char('/') + language;
        QDir().mkpath(folder);
        w->grab().save(QStringLiteral("%1/page%2-%3.png")
                           .arg(folder)
                           .arg(int(page), 2, 10, QLatin1Char('0'))
                           .arg(::page(*w, page)->objectName()));
    }
    return shownTexts(*w);
}

} // namespace

void tst_windowlanguage::initTestCase()
{
    m_startLocale = QLocale();
}

void tst_windowlanguage::cleanup()
{
    removeTranslations();
    QLocale::setDefault(m_startLocale);
}

void tst_windowlanguage::page_bothLanguages_germanTextsAndNothingCut_data()
{
    QTest::addColumn<WizardPage>("page");
    for (P page : kPages)
        QTest::addRow("page %d", int(page)) << page;
}

void tst_windowlanguage::page_bothLanguages_germanTextsAndNothingCut()
{
    QFETCH(WizardPage, page);
    const QVector<ShownText> english = visit(page, QStringLiteral("en"));
    useGerman();
    const QVector<ShownText> german = visit(page, QStringLiteral("de"));

    // Each text of the German page in the place of its English one.
    QCOMPARE(german.size(), english.size());
    QVERIFY(english.size() >= 5); // the page's own texts beside the buttons
    for (int i = 0; i < english.size(); ++i) {
        const ShownText &was = english.at(i);
        const ShownText &is = german.at(i);
        QCOMPARE(is.widget, was.widget);
        QVERIFY2(was.cut.isEmpty(),
            qPrintable(
                QStringLiteral("English %1 \"%2\" is cut: %3").arg(was.widget, was.text, was.cut)));
        QVERIFY2(is.cut.isEmpty(),
            qPrintable(
                QStringLiteral("German %1 \"%2\" is cut: %3").arg(is.widget, is.text, is.cut)));
        if (!sameInEveryLanguage(was.text))
            QVERIFY2(is.text != was.text,
                qPrintable(QStringLiteral("%1 is still English: %2").arg(is.widget, is.text)));
    }
}

// What the window asks and tells in boxes of its own, in German too.
void tst_windowlanguage::messages_german_translated()
{
    useGerman();
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::AutomaticFeed);
    next(*w); // both fields empty
    QCOMPARE(w->currentPage(), P::AutomaticFeed);
    QCOMPARE(seams.notices.size(), 1);
    QVERIFY2(seams.notices.first().startsWith(QStringLiteral("Die folgenden Felder")),
        qPrintable(seams.notices.first()));
    QVERIFY2(!seams.notices.first().contains(QLatin1String("E-Mail Address")),
        qPrintable(seams.notices.first()));

    // What a download says of its progress.
    auto *download = qobject_cast<DownloadPage *>(page(*w, P::FeedDownload));
    QVERIFY(download);
    download->showProgress(1024, 4096);
    QVERIFY2(textOf(*w, QStringLiteral("feedDownloadProgressLabel"))
                 .endsWith(QLatin1String(" heruntergeladen")),
        qPrintable(textOf(*w, QStringLiteral("feedDownloadProgressLabel"))));

    clickButton(*w, QStringLiteral("cancelButton"));
    QCOMPARE(seams.questions.size(), 1);
    QVERIFY2(seams.questions.first().contains(QStringLiteral("Assistent")),
        qPrintable(seams.questions.first()));
}

// The tool tips of the directory lists, with German dates and the log's
// German words for a failure.
void tst_windowlanguage::pastResult_german_sentences_data()
{
    using O = RecordedResult::Outcome;
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("inARow");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("note");
    QTest::newRow("accepted today") << int(O::Accepted) << 0 << 0 << ""
                                    << "Angenommen (heute)"
                                    << "";
    QTest::newRow("accepted days ago") << int(O::Accepted) << 3 << 0 << ""
                                       << "Angenommen (vor 3 Tagen)"
                                       << "";
    QTest::newRow("failed yesterday") << int(O::Failed) << 1 << 1 << "refused"
                                      << "Fehlgeschlagen (gestern): Keine Verbindung möglich"
                                      << "";
    QTest::newRow("failed four")
        << int(O::Failed) << 1 << 4 << "http-status"
        << "Bei den letzten 4 Läufen seit dem 2. Dezember fehlgeschlagen: Anmeldung nicht "
           "möglich. Nicht angehakt: Haken Sie es an, um es erneut zu versuchen."
        << "bei den letzten 4 Läufen fehlgeschlagen";
    // A reason this version has no words for is shown as recorded.
    QTest::newRow("unknown reason") << int(O::Failed) << 0 << 1 << "gremlins"
                                    << "Fehlgeschlagen (heute): gremlins"
                                    << "";
}

void tst_windowlanguage::pastResult_german_sentences()
{
    QFETCH(int, outcome);
    QFETCH(int, daysAgo);
    QFETCH(int, inARow);
    QFETCH(QString, reason);
    QFETCH(QString, toolTip);
    QFETCH(QString, note);
    useGerman();
    const PastResult shown = pastResultOnSeventeenthOfDecember(outcome, daysAgo, inARow, reason);
    QCOMPARE(shown.toolTip, toolTip);
    QCOMPARE(shown.note, note);
}

QTEST_MAIN(tst_windowlanguage)
#include "tst_windowlanguage.moc"
