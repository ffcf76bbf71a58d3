/*
 * Builds the whole wizard window in code: a header strip, a footer strip, the navigation buttons
 * and a set of pages that share one rectangle. The pages are made up front, hidden, and stored in
 * Frame under their step number, the same number ValidateStep tests as CurrentStep. The local
 * helpers create widgets without a parent; adding them to a page's layout hands them to that page,
 * which deletes them along with itself. BuildWindow has to run before BuildButtons, because the
 * buttons lie over the footer strip and later siblings are stacked on top. No signals are
 * connected here, so widgets needed later are kept in members.
 */
#include "app/Tag.h"
#include "app/frmWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The page rectangle fits between the two strips. Frame1 ends at y = -8 + 73 = 65 and pages start
// at 72; they end at 72 + 225 = 297 and Frame2 starts at 304, which leaves 7 pixels on both sides.
// Changing one of these heights means changing the others.
constexpr int kPageLeft = 40, kPageTop = 72, kPageWidth = 417, kPageHeight = 225;

// addExamples reads exactly three entries by index and has three placeholders, so a fourth address
// would not appear without a change there.
const char *const kExamples[] = { "http://www.example.com/site.rss",
    "http://www.example.com/site.xml", "http://www.example.com/site.rdf" };

const QString kFillInText = QStringLiteral(
    "The wizard has attempted to automatically fill in the required information to manually "
    "submit your feed. Please confirm these details and make any changes if necessary.");
const QString kChooseText = QStringLiteral(
    "Select which online directories and search engines you would like to submit your RSS "
    "feed to. Please note that some directories may list your feed instantly, while other "
    "directories may require manually approval.");

// Builds object names in the form of an array element: indexed("Command1", 2) gives "Command1(2)".
// The index in the name matches the member array's index, which lets a widget be found by name.
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Word wrap lets a long text grow downwards instead of widening the page. The label is returned so
// that callers can keep it and fill it later, as the status lines on pages 21 and 30 do, or adjust
// its format.
QLabel *addText(QVBoxLayout *layout, const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
    return label;
}

QLabel *addHeading(QVBoxLayout *layout, const QString &text)
{
    QLabel *label = addText(layout, text);
    // The font is changed on a copy and set again, so the label keeps its family and size and
    // gains only the weight.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A help text under an option: indented to the option's text and clickable.
QLabel *addHelp(QVBoxLayout *layout, const QString &text, QRadioButton *option)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setContentsMargins(20, 0, 0, 6);
    label->setCursor(Qt::PointingHandCursor);
    label->setForegroundRole(QPalette::PlaceholderText);
    option->setAccessibleDescription(text);
    label->setBuddy(option);
    layout->addWidget(label);
    return label;
}

// Ties a caption to its input field for sighted and screen reader users alike. The spoken name
// drops one trailing colon, so "E-Mail Address:" is announced as "E-Mail Address", while captions
// without a colon, as on pages 22 to 24, are used unchanged. The caller still has to place both
// widgets in a layout; until then the returned label has no parent.
QLabel *fieldLabel(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setBuddy(field);
    QString name = text;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    field->setAccessibleName(name);
    return label;
}

// Fills both columns of the given row, so the row must be free; callers pass the one after their
// last field.
void addExamples(QGridLayout *grid, int row)
{
    auto *examples = new QLabel(QStringLiteral("Examples:"));
    examples->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(examples, row, 0);
    // All three addresses go into one arg() call, which replaces the placeholders in a single
    // pass. With chained calls, a percent sign and digit inside an address could be taken for a
    // placeholder.
    auto *list = new QLabel(QStringLiteral("%1\n%2\n%3")
                                .arg(QLatin1String(kExamples[0]), QLatin1String(kExamples[1]),
                                    QLatin1String(kExamples[2])));
    // Lets the user select an example with the mouse and copy it into the address field.
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);
    list->setForegroundRole(QPalette::PlaceholderText);
    grid->addWidget(list, row, 1);
}

// The grid joins the page's layout before it has any content, so widgets added to it afterwards
// get the page as their parent at once. Column 0 holds captions at their natural width; column 1
// has the stretch and takes the remaining width for the fields.
QGridLayout *addGrid(QVBoxLayout *layout)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    return grid;
}

QListWidget *newList(const char *name, const QString &accessibleName)
{
    auto *list = new QListWidget;
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setIconSize(QSize(16, 16));
    // With this set the view measures one entry and uses its size for the rest, which keeps long
    // lists quick. It holds only while entries have the same height, so do not add multi-line or
    // larger items.
    list->setUniformItemSizes(true);
    // Entry texts are the directories' names; the user never edits them.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The minimum width of 210 gives buttons that stand under each other on a page the same width,
// unless a caption needs more room.
QPushButton *newPageButton(const char *name, int index, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(indexed(name, index));
    button->setMinimumSize(210, 25);
    return button;
}

// The trailing stretch keeps the button at the left edge at its own width; added straight to the
// vertical layout it would be stretched across the page. The button gets its parent when the row
// joins the page's layout.
void addButtonRow(QVBoxLayout *layout, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
}

} // namespace

// Creates an empty page with the given step number. The number must be unused, because Frame finds
// a page by it and the object name is derived from it as well. The page belongs to the window;
// Frame only refers to it.
QWidget *frmWizard::NewPage(int index)
{
    auto *page = new QWidget(this);
    page->setObjectName(indexed("Frame", index));
    page->setGeometry(kPageLeft, kPageTop, kPageWidth, kPageHeight);
    // Lets the page itself take the focus, which matters on pages without any input, such as 12
    // and 26.
    page->setFocusPolicy(Qt::StrongFocus);
    // Showing a window also shows its children unless they were hidden explicitly. Without this
    // call all pages would appear on top of each other when the window opens.
    page->hide();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    Frame.insert(index, page);
    return page;
}

void frmWizard::BuildWindow()
{
    // Everything placed directly on the window uses fixed coordinates, so the size is fixed too; a
    // resizable window would leave the strips and buttons where they are.
    setFixedSize(494, 359);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The strip starts outside the window and ends at x = -16 + 520 = 504, past the window's width
    // of 494, so its left, right and top edges are out of sight and just the bottom line shows.
    Frame1->setGeometry(-16, -8, 520, 73);
    // The selector names the frame on purpose. QLabel derives from QFrame, so a plain QFrame rule
    // would also give the labels inside the strip a white box with a bottom line. It matches by
    // object name, which therefore has to stay "Frame1".
    Frame1->setStyleSheet(QStringLiteral(
        "QFrame#Frame1 { background: white; border: none; border-bottom: 1px solid #a0a0a0; }"));

    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = font();
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    // Positions inside the strip are relative to its hidden corner at (-16, -8): this label at
    // (32, 12) appears at (16, 4) in the window. The same shift applies to Label2 and Image1.
    Label1->setGeometry(32, 12, 300, 16);

    Label2 = new QLabel(
        QStringLiteral("This wizard will guide you through the process of submitting the RSS "
                       "feed for your site or blog to numerous online directories and search "
                       "engines."),
        Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(48, 28, 398, 42);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/header.png")));
    Image1->setGeometry(450, 13, 49, 51);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // As with the header, the edges lie outside the window: the strip runs from x = -8 to 512 and
    // down to y = 369, below the window's height of 359, so just its top line is seen.
    Frame2->setGeometry(-8, 304, 520, 65);
    Frame2->setStyleSheet(
        QStringLiteral("QFrame#Frame2 { border: none; border-top: 1px solid #a0a0a0; }"));

    Label23 = new QLabel(QStringLiteral("0"), Frame2);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->setGeometry(16, 24, 40, 13);
    Label23->setForegroundRole(QPalette::PlaceholderText);
    Label23->hide();
}

// The buttons are children of the window, not of the footer strip, so their coordinates are window
// coordinates. Command1 holds Back, Next and Cancel in that order; other code has to use the same
// indexes.
void frmWizard::BuildButtons()
{
    const char *captions[3] = { "< &Back", "&Next >", "&Cancel" };
    // Back ends where Next begins, 231 + 81 = 312, so the two look like a pair. Cancel stands
    // apart: Next ends at 393 and Cancel starts at 408.
    const int lefts[3] = { 231, 312, 408 };
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(indexed("Command1", i));
        Command1[i]->setGeometry(lefts[i], 325, 81, 25);
    }
    // Page 0 is the main menu and has no step before it, so Back starts disabled.
    Command1[0]->setEnabled(false);
    Command1[1]->setDefault(true);

    // Command3 is one array for buttons in different places: index 3 is here, and BuildPages fills
    // the others on pages 31, 41, 62 and 71. This button spans x = 208 to 289 and so overlaps
    // Command1[0], which starts at 231; the two should not be visible together.
    Command3[3] = new QPushButton(QStringLiteral("&Back"), this);
    Command3[3]->setObjectName(indexed("Command3", 3));
    Command3[3]->setGeometry(208, 325, 81, 25);
    Command3[3]->hide();
}

// Creates the pages and fills the member pointers to their widgets. It must run once, before
// anything uses those members: ValidateStep, for example, reads Text1, Combo1, Text2 and Text3
// without a null check. Each page has its own block, so names such as layout and grid can be
// reused and a page can be moved or removed on its own.
void frmWizard::BuildPages()
{
    // Page 0: the main menu.
    {
        // The cast is unchecked and relies on NewPage giving each page a QVBoxLayout. Changing the
        // layout type there would break the blocks below.
        auto *layout = static_cast<QVBoxLayout *>(NewPage(0)->layout());
        const char *options[3] = { "&Automatically submit your RSS feed to online directories",
            "&Manually submit your RSS feed to online directories",
            "&Add, remove or automatically update online directories" };
        const char *help[3] = {
            "Select this option if you would like to automatically submit your RSS feed to "
            "numerous online directories and search engines.",
            "Select this option if you would like to systematically send your RSS feed to online "
            "directories and search engines that require manual submissions.",
            "Select this option if you would like to add or remove custom directories. You can "
            "also use this feature to automatically download the latest directories."
        };
        // Replaces NewPage's spacing of 8 so that each help text sits close to its option. With
        // the help label's bottom margin of 6, the distance to the next option is 6 + 2 = 8,
        // against 2 between an option and its own text.
        layout->setSpacing(2);
        for (int i = 0; i < 3; ++i) {
            Option1[i] = new QRadioButton(QString::fromLatin1(options[i]));
            Option1[i]->setObjectName(indexed("Option1", i));
            layout->addWidget(Option1[i]);
            Label3[i] = addHelp(layout, QString::fromLatin1(help[i]), Option1[i]);
            Label3[i]->setObjectName(indexed("Label3", i));
        }
        // Radio buttons with the same parent exclude each other, and these share the page.
        // Checking one at the start means there is a choice from then on, since the user can
        // switch but not clear it.
        Option1[0]->setChecked(true);
        layout->addStretch(1);
    }

    // Page 10: automatic submission, feed address and e-mail.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(10)->layout());
        addText(layout,
            QStringLiteral("You must enter the location where the RSS Feed is located on the "
                           "internet and an email address. The email address is used along "
                           "with the RSS Feed just in case an error occures during the "
                           "transfer."));
        layout->addSpacing(4);
        QGridLayout *grid = addGrid(layout);
        Text1 = new QLineEdit;
        Text1->setObjectName(QStringLiteral("Text1"));
        grid->addWidget(fieldLabel(QStringLiteral("E-Mail Address:"), Text1), 0, 0);
        grid->addWidget(Text1, 0, 1);
        Combo1 = new QComboBox;
        Combo1->setObjectName(QStringLiteral("Combo1"));
        // Making the box editable creates its line edit together with a default completer, so this
        // has to come before the completer is removed. NoInsert keeps Enter from adding the typed
        // text to the list.
        Combo1->setEditable(true);
        Combo1->setInsertPolicy(QComboBox::NoInsert);
        // Enter submits the address exactly as typed: no completion from the
        // recent list, no swap for an entry that differs only in letter case.
        Combo1->setCompleter(nullptr);
        grid->addWidget(fieldLabel(QStringLiteral("RSS Feed Location:"), Combo1), 1, 0);
        grid->addWidget(Combo1, 1, 1);
        addExamples(grid, 2);
        layout->addStretch(1);
    }

    // Page 11: automatic directories.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(11)->layout());
        addText(layout, kChooseText);
        ListView1 = newList("ListView1", QStringLiteral("Automatic submission directories"));
        // The stretch factor of 1 gives the list all spare height and pushes the check box to the
        // bottom edge, so this page needs no closing stretch.
        layout->addWidget(ListView1, 1);
        Check1 = new QCheckBox(QStringLiteral("&List blog submission directories"));
        Check1->setObjectName(QStringLiteral("Check1"));
        Check1->setChecked(true);
        layout->addWidget(Check1);
    }

    // Pages 12 and 26: ready to submit.
    const QString readyTexts[2] = {
        QStringLiteral("The wizard is now ready to automatically submit your feed to the selected "
                       "online directories and search engines. Please note that this process may "
                       "take a few minutes. It is recommended that you are patient throughout the "
                       "submission process."),
        QStringLiteral("The wizard is now ready to manually submit your feed to the selected "
                       "online directories and search engines. Please note that this process may "
                       "take a few minutes. It is recommended that you are patient throughout the "
                       "submission process.")
    };
    // The two pages differ in number and first text: i = 0 builds page 12 for automatic
    // submission, i = 1 builds page 26 for manual submission.
    for (int i = 0; i < 2; ++i) {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(i == 0 ? 12 : 26)->layout());
        addText(layout, readyTexts[i]);
        layout->addSpacing(6);
        addText(layout, QStringLiteral("Click 'Next' to submit your RSS feed .."));
        layout->addStretch(1);
    }

    // Page 20: manual submission, feed address.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(20)->layout());
        addText(layout,
            QStringLiteral("You must enter the address of the RSS feed. This information is "
                           "then used to automatically fill in the online forms within "
                           "online directories and search engines."));
        layout->addSpacing(4);
        QGridLayout *grid = addGrid(layout);
        Combo2 = new QComboBox;
        Combo2->setObjectName(QStringLiteral("Combo2"));
        Combo2->setEditable(true);
        Combo2->setInsertPolicy(QComboBox::NoInsert);
        // as Combo1: the typed address is never completed or replaced
        Combo2->setCompleter(nullptr);
        setTag(Combo2, QStringLiteral("1"));
        grid->addWidget(fieldLabel(QStringLiteral("RSS Feed Location:"), Combo2), 0, 0);
        grid->addWidget(Combo2, 0, 1);
        addExamples(grid, 1);
        layout->addStretch(1);
    }

    // Pages 21 and 30: downloads with a status line, a progress line and a bar.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(21)->layout());
        addText(layout,
            QStringLiteral("The wizard is now downloading the RSS Feed to automatically "
                           "generate the information required when sending manually sending "
                           "your feed to online directories and search engines. Please be "
                           "patient as this process may take a few moments."));
        layout->addSpacing(6);
        // Both lines start empty and are filled through Label18 while the download runs.
        Label18[0] = addText(layout, QString());
        Label18[1] = addText(layout, QString());
        ProgressBar1 = new QProgressBar;
        ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
        ProgressBar1->setAccessibleName(QStringLiteral("Download progress"));
        ProgressBar1->setTextVisible(false);
        ProgressBar1->setFixedHeight(18);
        setTag(ProgressBar1, QString());
        layout->addWidget(ProgressBar1);
        layout->addStretch(1);
    }
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(30)->layout());
        addText(layout,
            QStringLiteral("The wizard will now guide you through the process of updating "
                           "your listing of online directories and search engines. This "
                           "process may take a few moments."));
        layout->addSpacing(6);
        // Index 3 is placed above index 2 here, whereas page 21 has 0 above 1. Code that writes to
        // these labels must go by index and not assume that the lower one comes first.
        Label18[3] = addText(layout, QString());
        Label18[2] = addText(layout, QString());
        ProgressBar2 = new QProgressBar;
        ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
        ProgressBar2->setAccessibleName(QStringLiteral("Update progress"));
        ProgressBar2->setTextVisible(false);
        ProgressBar2->setFixedHeight(18);
        layout->addWidget(ProgressBar2);
        layout->addStretch(1);
    }
    // The names are set after both download pages exist, because each page creates just two of the
    // four labels.
    for (int i = 0; i < 4; ++i)
        Label18[i]->setObjectName(indexed("Label18", i));

    // Pages 22 to 24: the details taken from the feed.
    const char *text2Labels[6] = { "Author Name", "E-Mail Address", "Feed Location", "Feed Title",
        "Description", "Keywords" };
    // Text2 mixes two kinds of widget: 0 to 3 are single-line fields, 4 and 5 are multi-line
    // boxes. Their text is read by different calls, which is why ValidateStep goes through
    // Text2Text. The fields are made before the pages because the pages use them in another order
    // than their indexes.
    for (int i = 0; i < 6; ++i) {
        if (i < 4) {
            Text2[i] = new QLineEdit;
        } else {
            auto *edit = new QPlainTextEdit;
            // Otherwise Tab would insert a tab character and keyboard users could not leave the
            // box with it.
            edit->setTabChangesFocus(true);
            edit->setFixedHeight(52);
            Text2[i] = edit;
        }
        Text2[i]->setObjectName(indexed("Text2", i));
    }
    // Maps each page to the Text2 indexes it shows, from top to bottom. Page 23 has { 3, 2 }, so
    // row 0 gets Text2[3], "Feed Title", and row 1 gets Text2[2], "Feed Location". Each index
    // appears once; a widget listed twice would move to the later page.
    const struct
    {
        int page;
        const char *heading;
        int fields[2];
    } detailPages[3] = { { 22, "Feed Author and Contact Information", { 0, 1 } },
        { 23, "Feed Name and Location Information", { 3, 2 } },
        { 24, "Feed Description and Keyword Information", { 4, 5 } } };
    for (const auto &detail : detailPages) {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(detail.page)->layout());
        addText(layout, kFillInText);
        addHeading(layout, QString::fromLatin1(detail.heading));
        QGridLayout *grid = addGrid(layout);
        for (int row = 0; row < 2; ++row) {
            const int field = detail.fields[row];
            QLabel *label = fieldLabel(QString::fromLatin1(text2Labels[field]), Text2[field]);
            if (field >= 4) {
                // beside a multi-line box the label sits level with its first line
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setContentsMargins(0, 4, 0, 0);
            }
            // Gives the caption column the same minimum width on all three pages, so the fields
            // begin at the same place while no caption is wider than 90.
            label->setMinimumWidth(90);
            grid->addWidget(label, row, 0);
            grid->addWidget(Text2[field], row, 1);
        }
        // Of the three, this page holds the feed address. Its fields use rows 0 and 1, so row 2 is
        // free.
        if (detail.page == 23)
            addExamples(grid, 2);
        layout->addStretch(1);
    }

    // Page 25: manual directories.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(25)->layout());
        addText(layout, kChooseText);
        ListView3 = newList("ListView3", QStringLiteral("Manual submission directories"));
        layout->addWidget(ListView3, 1);
        Check2 = new QCheckBox(QStringLiteral("&List blog submission directories"));
        Check2->setObjectName(QStringLiteral("Check2"));
        Check2->setChecked(true);
        layout->addWidget(Check2);
    }

    // Page 31: update finished.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(31)->layout());
        addText(layout,
            QStringLiteral("The latest update has been downloaded and added to your listing "
                           "of online directories and search engines. The process returned "
                           "the following message:"));
        // Stays empty until the message that came with the update is put in.
        Label30 = addText(layout, QString());
        Label30->setObjectName(QStringLiteral("Label30"));
        QFont bold = Label30->font();
        bold.setBold(true);
        Label30->setFont(bold);
        layout->addSpacing(6);
        Command3[2] = newPageButton("Command3", 2, QStringLiteral("&Return to Main Menu"));
        addButtonRow(layout, Command3[2]);
        layout->addStretch(1);
    }

    // Page 40: the submission log.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(40)->layout());
        addText(layout,
            QStringLiteral("The wizard is now submitting your RSS feed to the selected "
                           "online directories and search engines. This process may take a "
                           "few minutes so please be patient."));
        ListView2 = newList("ListView2", QStringLiteral("Submission log"));
        layout->addWidget(ListView2, 1);
        Picture2 = new QWidget;
        Picture2->setObjectName(QStringLiteral("Picture2"));
        auto *row = new QHBoxLayout(Picture2);
        row->setContentsMargins(0, 0, 0, 0);
        Command2[0] = new QPushButton(QStringLiteral("&Save Log"));
        Command2[1] = new QPushButton(QStringLiteral("&Copy Log"));
        for (int i = 0; i < 2; ++i) {
            Command2[i]->setObjectName(indexed("Command2", i));
            Command2[i]->setMinimumSize(81, 25);
            row->addWidget(Command2[i]);
        }
        row->addStretch(1);
        // Keeps the row's space reserved while it is hidden, so the log list above does not shrink
        // when the buttons appear. sizePolicy() returns a copy, so the change takes effect only
        // once it is set again.
        QSizePolicy keep = Picture2->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        Picture2->setSizePolicy(keep);
        Picture2->hide();
        layout->addWidget(Picture2);
    }

    // Page 41: submission finished.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(41)->layout());
        addText(layout,
            QStringLiteral("The wizard has submitted your feed to the selected online "
                           "directories and search engines. You can submit another feed by "
                           "using the 'Submit another feed' button below or you can close "
                           "this wizard by clicking the 'Finish' button."));
        layout->addSpacing(6);
        Command3[0]
            = newPageButton("Command3", 0, QStringLiteral("&Submit another feed automatically"));
        Command3[1] = newPageButton("Command3", 1, QStringLiteral("&Return to Main Menu"));
        addButtonRow(layout, Command3[0]);
        addButtonRow(layout, Command3[1]);
        layout->addStretch(1);
    }

    // Page 50: the upkeep menu.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(50)->layout());
        const char *options[3] = { "&Add a new online directory or search engine",
            "&Remove an existing online directory or search engine",
            "&Automatically update online directories and search engines" };
        const char *help[3] = {
            "Select this option to add a new online directory or search engine to the list of "
            "manual or automatic submission lists. Advanced users only.",
            "Select this option to remove an existing online directory or search engine from the "
            "list of manual or automatic submission lists. Advanced users only.",
            "Select this option to automatically download the latest online directories and "
            "search engines from the Quillmere Update server."
        };
        layout->setSpacing(2);
        for (int i = 0; i < 3; ++i) {
            Option2[i] = new QRadioButton(QString::fromLatin1(options[i]));
            Option2[i]->setObjectName(indexed("Option2", i));
            layout->addWidget(Option2[i]);
            Label32[i] = addHelp(layout, QString::fromLatin1(help[i]), Option2[i]);
            Label32[i]->setObjectName(indexed("Label32", i));
        }
        Option2[0]->setChecked(true);
        layout->addStretch(1);
    }

    // Page 60: the kind of script to add.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(60)->layout());
        // The text contains "<post>", which a label's automatic format detection may treat as
        // markup and not display. Plain text format shows it literally.
        addText(layout,
            QStringLiteral(
                "You can add a new automatic or manual submission script using this part of "
                "the wizard. Be warned that it is only recommended for advanced users. The "
                "automatic submission script links to the ping RPC address, while the manual "
                "submission script links to the method statement within the html <post> "
                "command."))
            ->setTextFormat(Qt::PlainText);
        layout->addSpacing(4);
        Option3[0] = new QRadioButton(QStringLiteral("&Automatic submission script"));
        Option3[1] = new QRadioButton(QStringLiteral("&Manual submission script"));
        for (int i = 0; i < 2; ++i) {
            Option3[i]->setObjectName(indexed("Option3", i));
            layout->addWidget(Option3[i]);
        }
        Option3[0]->setChecked(true);
        layout->addStretch(1);
    }

    // Page 61: the new script's data.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(61)->layout());
        addText(layout,
            QStringLiteral("Please enter the name of the directory, the location of the "
                           "submission script on server of the directory and any other "
                           "information."));
        Label36 = addHeading(layout, QString());
        Label36->setObjectName(QStringLiteral("Label36"));
        QGridLayout *grid = addGrid(layout);
        // Turns a grid row into an index of Text3 and Label33: row 0 shows index 2, the directory
        // name, row 1 shows index 0 and row 2 shows index 1. The name comes first on the page
        // although it is last in the arrays.
        const int rows[3] = { 2, 0, 1 };
        for (int i = 0; i < 3; ++i)
            Text3[i] = new QLineEdit;
        for (int row = 0; row < 3; ++row) {
            const int i = rows[row];
            Text3[i]->setObjectName(indexed("Text3", i));
            Label33[i] = new QLabel;
            Label33[i]->setObjectName(indexed("Label33", i));
            Label33[i]->setBuddy(Text3[i]);
            Label33[i]->setMinimumWidth(100);
            grid->addWidget(Label33[i], row, 0);
            grid->addWidget(Text3[i], row, 1);
        }
        Label33[2]->setText(QStringLiteral("Directory Name:"));
        // These names are set by hand because fieldLabel is not used here: the captions of fields
        // 0 and 1 are still empty at this point. A later change of caption does not change the
        // accessible name by itself.
        Text3[2]->setAccessibleName(QStringLiteral("Directory Name"));
        Text3[0]->setAccessibleName(QStringLiteral("RPC Location"));
        Text3[1]->setAccessibleName(QStringLiteral("POST Data"));
        // Caption and field are hidden together so that the grid row closes up. This fits the
        // automatic script, which page 60 has selected at the start.
        Label33[1]->hide();
        Text3[1]->hide();
        layout->addStretch(1);
    }

    // Page 62: script added.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(62)->layout());
        addText(layout,
            QStringLiteral("The script has been added to the list of directories and search "
                           "engines. The next time you submit a feed this script will be "
                           "available."));
        layout->addSpacing(6);
        Command3[5] = newPageButton("Command3", 5, QStringLiteral("&Add another directory"));
        Command3[4] = newPageButton("Command3", 4, QStringLiteral("&Return to Main Menu"));
        addButtonRow(layout, Command3[5]);
        addButtonRow(layout, Command3[4]);
        layout->addStretch(1);
    }

    // Page 70: choose scripts to remove.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(70)->layout());
        addText(layout,
            QStringLiteral("The wizard will guide you through the process of removing "
                           "existing submission scripts from the list of online directories "
                           "and search engines. Simply select which script you would like to "
                           "remove and then click 'Next'."));
        auto *row = new QHBoxLayout;
        Option4[0] = new QRadioButton(QStringLiteral("&Automatic Submission Scripts"));
        Option4[1] = new QRadioButton(QStringLiteral("&Manual Submission Scripts"));
        for (int i = 0; i < 2; ++i) {
            Option4[i]->setObjectName(indexed("Option4", i));
            row->addWidget(Option4[i]);
        }
        row->addStretch(1);
        Option4[0]->setChecked(true);
        // A layout is never a widget's parent: joining the page's layout makes the page the parent
        // of both radio buttons, so they exclude each other here too.
        layout->addLayout(row);
        ListView4 = newList("ListView4", QStringLiteral("Submission scripts to remove"));
        layout->addWidget(ListView4, 1);
    }

    // Page 71: scripts removed.
    {
        auto *layout = static_cast<QVBoxLayout *>(NewPage(71)->layout());
        // Has no text yet; the result of the removal is written into it later.
        Label40 = addText(layout, QString());
        Label40->setObjectName(QStringLiteral("Label40"));
        layout->addSpacing(6);
        Command3[6] = newPageButton("Command3", 6, QStringLiteral("&Remove another directory"));
        Command3[7] = newPageButton("Command3", 7, QStringLiteral("&Return to Main Menu"));
        addButtonRow(layout, Command3[6]);
        addButtonRow(layout, Command3[7]);
        layout->addStretch(1);
    }
}
