/*
 * Measures the wizard's real widgets to see that texts fit and inputs carry names. The page test
 * brings the window to one page per row, puts it into a state that takes up room, lets the layout
 * settle and then compares sizes. The header and input tests each build a window of their own. In
 * every test the SeamRecorder is declared before the window and so outlives it.
 */
#include "WizardFixture.h"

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
    void header_shown_textsFitBand();
    void inputs_everyField_namedForAssistiveTechnology();
};

void tst_wizardlayout::page_shown_contentsFitPanel_data()
{
    QTest::addColumn<int>("page");
    // Written out by hand, so a new page is measured only once its number is added here.
    for (int page :
        { 0, 10, 11, 12, 20, 21, 22, 23, 24, 25, 26, 30, 31, 40, 41, 50, 60, 61, 62, 70, 71 })
        QTest::addRow("page %d", page) << page;
}

void tst_wizardlayout::page_shown_contentsFitPanel()
{
    QFETCH(int, page);
    SeamRecorder seams;
    auto w = shownWizard(QStringLiteral("/debug"));
    reach(*w, page);
    if (page == 61) {
        // the manual kind shows the most rows
        clickButton(*w, "Command1(0)");
        control<QRadioButton>(*w, "Option3(1)")->setChecked(true);
        next(*w);
    }
    // Layouts give hidden widgets no room, so the picture has to be shown to count in the height.
    if (page == 40)
        w->Picture2->show();
    if (page == 31)
        w->Label30->setText(QStringLiteral("12 new directories were added to your listing."));
    // Sample texts and a part-filled bar stand in for a running download, so the labels are
    // measured with words in them.
    if (page == 21) {
        w->Label18[0]->setText(QStringLiteral("Downloading feed .."));
        w->Label18[1]->setText(QStringLiteral("1.30 KB of 12.5 KB"));
        w->ProgressBar1->setValue(40);
    }
    // A number without a frame gives a null pointer, which the next check turns into a failure.
    QWidget *panel = w->Frame.value(page);
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->layout());
    // The texts above have just changed; without this the sizes below could still be those from
    // before the change.
    panel->layout()->activate();
    QVERIFY2(panel->layout()->minimumSize().height() <= panel->height(),
        qPrintable(QStringLiteral("needs %1 px").arg(panel->layout()->minimumSize().height())));

    const auto widgets = panel->findChildren<QWidget *>();
    for (QWidget *child : widgets) {
        // The search goes down through all levels, but geometry is relative to the direct parent,
        // so only the panel's own children can be compared with its rectangle.
        if (!child->isVisible() || child->parentWidget() != panel)
            continue;
        const QRect r = child->geometry();
        QVERIFY2(panel->rect().contains(r), qPrintable(child->objectName()));
        if (auto *label = qobject_cast<QLabel *>(child)) {
            // A wrapped label grows downwards, so its height at the given width counts; an
            // unwrapped one is cut at the side, so its width counts.
            if (label->wordWrap() && !label->text().isEmpty())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                    qPrintable(label->text()));
            else if (!label->text().isEmpty())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
    }

    const QString dir = qEnvironmentVariable("QUILLMERE_SHOTS_DIR");
    // Comes after the checks, so a page that fails leaves no new picture.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(w->grab().save(dir + QStringLiteral("/page%1.png").arg(page)));
    }
}

void tst_wizardlayout::header_shown_textsFitBand()
{
    SeamRecorder seams;
    auto w = shownWizard();
    for (const char *name : { "Label1", "Label2" }) {
        auto *label = control<QLabel>(*w, name);
        const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                             : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, name);
        QVERIFY(label->width() >= (label->wordWrap() ? 0 : label->sizeHint().width()));
        // inside the visible part of the band, above its bottom line
        const QRect inWindow(label->mapTo(w.get(), QPoint(0, 0)), label->size());
        // The bottom of a QRect is its last pixel row: a label at 45 with height 20 ends at 64 and
        // passes, with height 21 it ends at 65 and fails.
        QVERIFY2(inWindow.bottom() < 65, name);
    }
}

void tst_wizardlayout::inputs_everyField_namedForAssistiveTechnology()
{
    SeamRecorder seams;
    // Never shown, as names can be read from hidden widgets as well.
    frmWizard w;
    const auto widgets = w.findChildren<QWidget *>();
    int inputs = 0;
    for (QWidget *widget : widgets) {
        const bool input = qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QProgressBar *>(widget)
            || qobject_cast<QAbstractScrollArea *>(widget);
        // unnamed widgets are Qt's own parts (a drop-down's line edit and popup list)
        if (!input || widget->objectName().isEmpty())
            continue;
        ++inputs;
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    // Guards the loop itself, which would pass if it found nothing. A new named input must raise
    // this number.
    QCOMPARE(inputs, 18);
}

QTEST_MAIN(tst_wizardlayout)
#include "tst_wizardlayout.moc"
