// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WizardFixture.h"
#include "ui/WrappedLabel.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

// Every page must fit its panel without clipping a word. Set QUILLMERE_SHOTS_DIR
// to also save a picture of each page there for a look by eye.
class tst_wizardlayout : public QObject
{
    Q_OBJECT
private slots:
    void page_shown_contentsFitPanel_data();
    void page_shown_contentsFitPanel();
    void page_textsTwiceAsLong_everyWidgetShownWhole_data();
    void page_textsTwiceAsLong_everyWidgetShownWhole();
    void header_shown_textsFitBand();
    void inputs_everyField_namedForAssistiveTechnology();
    void wrappedLabel_heightFollowsEverythingItDependsOn();
};

// Supplies the rows for both page tests below. The pages are listed by hand, so one added to
// WizardPage is measured by neither test until it is added here. A row is named after the page's
// number, which is also the number in the file name of its saved picture.
void tst_wizardlayout::page_shown_contentsFitPanel_data()
{
    using P = WizardPage;
    QTest::addColumn<WizardPage>("page");
    for (P page : { P::TaskMenu, P::AutomaticFeed, P::AutomaticDirectories, P::AutomaticReady,
             P::ManualFeed, P::FeedDownload, P::AuthorDetails, P::FeedDetails,
             P::DescriptionDetails, P::ManualDirectories, P::ManualReady, P::CatalogueUpdate,
             P::UpdateFinished, P::SubmissionLog, P::SubmissionFinished, P::UpkeepMenu,
             P::NewScriptKind, P::NewScriptDetails, P::NewScriptSaved, P::RemoveScripts,
             P::ScriptsRemoved, P::IndexNowSetup, P::PastSubmissions })
        QTest::addRow("page %d", int(page)) << page;
}

// A translation or a large font makes every text longer: the window must
// grow until each label, option and button shows whole, on every page.
void tst_wizardlayout::page_textsTwiceAsLong_everyWidgetShownWhole_data()
{
    page_shown_contentsFitPanel_data();
}

void tst_wizardlayout::page_textsTwiceAsLong_everyWidgetShownWhole()
{
    QFETCH(WizardPage, page);
    SeamRecorder seams;
    auto w = shownWizard(seams, true);
    reach(*w, seams, page);
    // Taken before any text changes, so that the test can tell afterwards whether the window
    // really grew.
    const QSize before = w->size();

    const auto labels = w->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        // Doubling an empty text would give a single space, and a label meant to show nothing
        // would then count as having text.
        if (!label->text().isEmpty())
            label->setText(label->text() + QLatin1Char(' ') + label->text());
    }
    const auto buttons = w->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        button->setText(button->text() + QLatin1Char(' ') + button->text());
    // Layouts settle through posted requests, each level posting the next.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Growth in one direction is enough: wrapped labels mostly add height, while buttons and
    // unwrapped labels add width. If neither changed, the longer texts never reached the window's
    // layout.
    QVERIFY2(w->width() > before.width() || w->height() > before.height(),
        qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
    const QRect window = w->rect();
    QStringList checked;
    const auto widgets = w->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Only labels and buttons are measured. The search also returns the widgets of pages that
        // are not showing, and the visibility check drops those.
        const bool text = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget);
        if (!text || !widget->isVisible())
            continue;
        // The name is used for failure messages and for the final check. A widget without an
        // object name goes by its text; since only two kinds get this far, one that is not a label
        // must be a button.
        const QString name = widget->objectName().isEmpty()
            ? (qobject_cast<QLabel *>(widget) ? static_cast<QLabel *>(widget)->text()
                                              : static_cast<QAbstractButton *>(widget)->text())
            : widget->objectName();
        // A widget's own position is relative to its parent, so nested widgets are mapped to
        // window coordinates before being compared with the window's rectangle.
        const QRect inWindow(widget->mapTo(w.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(window.contains(inWindow), qPrintable(name));
        // A wrapped label needs more height the narrower it is, so it is measured at the width it
        // was actually given. Its size hint assumes a width of its own choosing and would be the
        // wrong yardstick.
        if (widget->hasHeightForWidth()) {
            QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()), qPrintable(name));
        } else {
            const QSize hint = widget->sizeHint();
            QVERIFY2(widget->width() >= hint.width() && widget->height() >= hint.height(),
                qPrintable(QStringLiteral("%1: %2x%3 in %4x%5")
                               .arg(name)
                               .arg(hint.width())
                               .arg(hint.height())
                               .arg(widget->width())
                               .arg(widget->height())));
        }
        checked << name;
    }
    // Without this the test would pass if the loop had skipped every widget. The Next button must
    // have been visible and measured on each page.
    QVERIFY(checked.contains(QStringLiteral("nextButton")));
}

void tst_wizardlayout::page_shown_contentsFitPanel()
{
    using P = WizardPage;
    QFETCH(WizardPage, page);
    SeamRecorder seams;
    auto w = shownWizard(seams, true);
    reach(*w, seams, page);
    // The kind of script is picked one page earlier, so the test steps back, changes the option
    // and comes forward again to have the details page laid out for that kind.
    if (page == P::NewScriptDetails) {
        // the manual kind shows the most rows
        back(*w);
        choose(*w, "manualScriptOption");
        next(*w);
    }
    if (page == P::SubmissionLog) {
        // the save and copy buttons show once the run has ended
        QTRY_VERIFY_WITH_TIMEOUT(control(*w, QStringLiteral("logButtons"))->isVisible(), 20000);
    }
    if (page == P::UpdateFinished)
        control<QLabel>(*w, QStringLiteral("updateResultLabel"))
            ->setText(QStringLiteral("12 new directories were added to your listing."));
    // The texts are put in by hand, so the page is measured with lines of a known length, whatever
    // the download itself has shown so far.
    if (page == P::FeedDownload) {
        control<QLabel>(*w, QStringLiteral("feedDownloadStatusLabel"))
            ->setText(QStringLiteral("Reconnecting to feed .."));
        control<QLabel>(*w, QStringLiteral("feedDownloadProgressLabel"))
            ->setText(QStringLiteral("Downloaded 1.30 KB of 12.5 KB"));
        control<QProgressBar>(*w, QStringLiteral("feedDownloadProgressBar"))->setValue(40);
    }
    if (page == P::CatalogueUpdate) {
        control<QLabel>(*w, QStringLiteral("updateStatusLabel"))
            ->setText(QStringLiteral("Downloading the latest update from Quillmere server .."));
        control<QLabel>(*w, QStringLiteral("updateProgressLabel"))
            ->setText(QStringLiteral("Downloaded 1.30 KB of 12.5 KB"));
    }
    if (page == P::IndexNowSetup) {
        setText(*w, QStringLiteral("indexNowAddressBox"),
            QStringLiteral("https://www.example.com/blog/feed.xml"));
        // The address with its long key has no spaces, which leaves a wrapping label few places to
        // break the line.
        control<QLabel>(*w, QStringLiteral("keyFileStatusLabel"))
            ->setText(QStringLiteral("Missing: https://www.example.com/"
                                     "0123456789abcdef0123456789abcdef.txt answered HTTP 404."));
    }
    // The window grows to the page shown once its layouts settle, through
    // posted requests, each level posting the next.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The local variable hides the function of the same name, hence the leading colons.
    QWidget *panel = ::page(*w, page);
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->layout());
    // Brings the layout up to date at once, so that the minimum size and the children's rectangles
    // read below belong to the present texts.
    panel->layout()->activate();
    // A panel lower than its layout's minimum would have to squeeze or cut its contents. Only the
    // height is compared here; widths are covered by the checks on the children.
    QVERIFY2(panel->layout()->minimumSize().height() <= panel->height(),
        qPrintable(QStringLiteral("needs %1 px").arg(panel->layout()->minimumSize().height())));

    const auto widgets = panel->findChildren<QWidget *>();
    for (QWidget *child : widgets) {
        // The search returns grandchildren too, but geometry() is in the parent's coordinates, so
        // only direct children can be compared with the panel's own rectangle.
        if (!child->isVisible() || child->parentWidget() != panel)
            continue;
        const QRect r = child->geometry();
        QVERIFY2(panel->rect().contains(r), qPrintable(child->objectName()));
        if (auto *label = qobject_cast<QLabel *>(child)) {
            // A wrapped label can take any width but must then be high enough for it; an unwrapped
            // one has a single line height and must be wide enough. Empty labels are not measured.
            if (label->wordWrap() && !label->text().isEmpty())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                    qPrintable(label->text()));
            else if (!label->text().isEmpty())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
    }

    // The pictures are taken after the checks, so a page that fails leaves none. They show the
    // whole window, not just the panel.
    const QString dir = qEnvironmentVariable("QUILLMERE_SHOTS_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(w->grab().save(dir + QStringLiteral("/page%1.png").arg(int(page))));
    }
}

void tst_wizardlayout::header_shown_textsFitBand()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    for (const char *name : { "titleLabel", "subtitleLabel" }) {
        auto *label = control<QLabel>(*w, QLatin1String(name));
        const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                             : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, name);
        // A wrapped label has no fixed width to meet, so its bound is 0 and only its height
        // counts.
        QVERIFY(label->width() >= (label->wordWrap() ? 0 : label->sizeHint().width()));
        // inside the visible part of the band, above its bottom line
        const QRect inWindow(label->mapTo(w.get(), QPoint(0, 0)), label->size());
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. A label at 40
        // with height 25 ends at 64 and passes; with height 26 it ends at 65 and fails.
        QVERIFY2(inWindow.bottom() < 65, name);
    }
}

void tst_wizardlayout::inputs_everyField_namedForAssistiveTechnology()
{
    SeamRecorder seams;
    WizardWindow w(seams.path(), false);
    // The search below finds only widgets that exist, so every page has to be built first.
    buildAllPages(w);
    const auto widgets = w.findChildren<QWidget *>();
    QStringList inputs;
    for (QWidget *widget : widgets) {
        const bool input = qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QProgressBar *>(widget)
            || qobject_cast<QAbstractScrollArea *>(widget);
        // unnamed widgets are Qt's own parts (a drop-down's line edit and popup list)
        if (!input || widget->objectName().isEmpty())
            continue;
        inputs << widget->objectName();
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    // The exact count keeps the loop from passing on an empty list. Adding or removing a named
    // field means changing it; a field left without an object name is skipped above and does not
    // alter it.
    QCOMPARE(inputs.size(), 25);
}

// The heights a wrapped label remembers are a plain label's, and stay so as
// its text, font, margins, indent and minimum width change.
void tst_wizardlayout::wrappedLabel_heightFollowsEverythingItDependsOn()
{
    const QString sentence = QStringLiteral("Some words that wrap onto several lines. ");
    WrappedLabel wrapped(sentence.repeated(4));
    QLabel plain(sentence.repeated(4));
    plain.setWordWrap(true);
    const auto sameHeights = [&wrapped, &plain] {
        // Asked twice: the second answers are the remembered ones.
        for (int round = 0; round < 2; ++round) {
            // Width 80 comes back after three others, so an answer kept for an earlier width must
            // not be mixed up with the latest one.
            for (const int width : { 80, 200, 450, 80, 900 }) {
                if (wrapped.heightForWidth(width) != plain.heightForWidth(width))
                    return false;
            }
        }
        return true;
    };
    QVERIFY(sameHeights());
    const int before = wrapped.heightForWidth(200);

    // The cast gives both pointers one type, which the braced list needs. Both labels must get
    // each change, or the comparison means nothing.
    for (QLabel *label : { static_cast<QLabel *>(&wrapped), &plain })
        label->setText(sentence.repeated(12));
    QVERIFY(sameHeights());
    // Agreement with the plain label does not by itself show that the height moved; three times
    // the text must also need more room.
    QVERIFY(wrapped.heightForWidth(200) > before);

    QFont large = wrapped.font();
    large.setPointSize(large.pointSize() * 2);
    for (QLabel *label : { static_cast<QLabel *>(&wrapped), &plain })
        label->setFont(large);
    QVERIFY(sameHeights());

    // The left margin takes 60 of the width, so at 80 only 20 pixels remain for the words.
    for (QLabel *label : { static_cast<QLabel *>(&wrapped), &plain })
        label->setContentsMargins(60, 10, 0, 10);
    QVERIFY(sameHeights());

    // Settings that send the label no event.
    for (QLabel *label : { static_cast<QLabel *>(&wrapped), &plain })
        label->setMargin(12);
    // Heights thrown away only when an event arrives would still be those from before the margin
    // changed, and would differ from the plain label's here.
    QVERIFY(sameHeights());
    for (QLabel *label : { static_cast<QLabel *>(&wrapped), &plain })
        label->setIndent(40);
    QVERIFY(sameHeights());
    for (QLabel *label : { static_cast<QLabel *>(&wrapped), &plain })
        label->setMinimumWidth(300);
    // QLabel measures at no less than its minimum width, so the widths 80 and 200 must now give
    // the same height as 300.
    QVERIFY(sameHeights());
}

QTEST_MAIN(tst_wizardlayout)
#include "tst_wizardlayout.moc"
