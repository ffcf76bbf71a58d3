/*
 * Sets up the wizard window and routes its input to the page handlers. The constructor creates the
 * controls, connects them, prepares the catalogue, feed and submission parts and enters page 0
 * last. From then on signals and the event filter call the Click and GotFocus handlers, and both
 * closing the window and Esc lead to Cancel's handler.
 */
#include "app/frmWizard.h"

#include "app/CommandLine.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Resources live in the ui library; a static library must register them by name.
static void initResources()
{
    // The macro cannot be used inside a namespace, hence a function at file scope.
    Q_INIT_RESOURCE(quillmere);
}

frmWizard::frmWizard(const QString &commandLine, QWidget *parent)
    : QDialog(parent)
    , m_commandLine(commandLine)
{
    // Has to run before the icons below are read from ":/images".
    initResources();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/images/icon32.png"), QSize(32, 32));
    setWindowIcon(icon);
    QFont body = font();
    body.setPixelSize(11);
    setFont(body);

    // The control pointers are null until the Build calls have run, and ConnectHandlers
    // dereferences them, so this order must hold.
    BuildWindow();
    BuildPages();
    BuildButtons();
    ConnectHandlers();
    SetupCatalogUpdate();
    SetupFeedDownload();
    SetupSubmission();

    // Load handler.
    setWindowTitle(QStringLiteral("Quillmere"));
    Label1->setText(QStringLiteral("Quillmere"));
    if (IsDebugMode())
        Label23->show();
    // Comes last because entering a page already uses the controls and their handlers.
    LoadStep();
}

bool frmWizard::IsDebugMode() const
{
    return CommandLine::isDebug(m_commandLine);
}

QString frmWizard::Text2Text(int index) const
{
    if (index < 0 || index > 5)
        return {};
    // Boxes 0 to 3 are single-line and pass this cast. For 4 and 5 it gives null, and the
    // static_cast below relies on them being QPlainTextEdit.
    if (auto *line = qobject_cast<QLineEdit *>(Text2[index]))
        return line->text();
    return static_cast<QPlainTextEdit *>(Text2[index])->toPlainText();
}

void frmWizard::SetText2Text(int index, const QString &text)
{
    if (index < 0 || index > 5)
        return;
    if (auto *line = qobject_cast<QLineEdit *>(Text2[index]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(Text2[index])->setPlainText(text);
}

void frmWizard::ConnectHandlers()
{
    for (int i = 0; i < 3; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i < 8; ++i)
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });

    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Combo2, &QComboBox::editTextChanged, this, [this] { Combo2_Change(); });
    // Also fires when the current entry is picked again, which editTextChanged does not report.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(Option4[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching the choice toggles both buttons, one on and one off; reacting only to the
            // one turned on loads the list once.
            if (on)
                Option4_Click(i);
        });
    }

    // Help texts, and text boxes that select their whole text on focus.
    for (int i = 0; i < 3; ++i) {
        // A QLabel has no clicked signal, so clicks on the help texts are caught in eventFilter.
        Label3[i]->installEventFilter(this);
        Label32[i]->installEventFilter(this);
        Text3[i]->installEventFilter(this);
    }
    Text1->installEventFilter(this);
    for (QWidget *box : Text2)
        box->installEventFilter(this);

    for (QListWidget *lst : { ListView1, ListView3, ListView4 }) {
        // Only check-mark changes count: a run recolouring entries must not touch Next.
        connect(lst->model(), &QAbstractItemModel::dataChanged, this,
            [this, lst](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // An empty role list means anything may have changed, so it counts as a check
                // change.
                if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                    ListView_ItemCheck(lst);
            });
        connect(
            lst, &QListWidget::itemDoubleClicked, this, [this, lst] { ListView_DblClick(lst); });
    }
}

bool frmWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 3; ++i) {
            // A click on a help text selects its option and is consumed; releases on other watched
            // widgets go on to the base class.
            if (watched == Label3[i]) {
                Label3_Click(i);
                return true;
            }
            if (watched == Label32[i]) {
                Label32_Click(i);
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress && (watched == Text2[4] || watched == Text2[5])) {
        // The multi-line boxes would take Enter as a line break and, with their
        // text selected on focus, wipe it: Enter presses Next there as everywhere
        // else, and Ctrl+Enter makes a line break.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Without Ctrl, Enter goes through the button's own click and does nothing while Next
            // is disabled or hidden.
            if (key->modifiers() & Qt::ControlModifier)
                static_cast<QPlainTextEdit *>(watched)->insertPlainText(QStringLiteral("\n"));
            else if (Command1[1]->isEnabled() && Command1[1]->isVisible())
                Command1[1]->click();
            // Consumed in every case, so the box never handles Enter itself and its selected text
            // stays.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Selects the text but does not consume the event, as the box still needs it to take the
        // focus.
        if (watched == Text1)
            Text1_GotFocus();
        for (int i = 0; i < 6; ++i) {
            if (watched == Text2[i])
                Text2_GotFocus(i);
        }
        for (int i = 0; i < 3; ++i) {
            if (watched == Text3[i])
                Text3_GotFocus(i);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWizard::closeEvent(QCloseEvent *event)
{
    // A close request never closes the window itself; Cancel decides whether the program ends.
    event->ignore();
    // Calls the handler directly, so unlike Esc it also works while Cancel is disabled, as on page
    // 41.
    Command1_Click(2);
}

void frmWizard::reject()
{
    // Esc presses Cancel, so it does nothing while Cancel is disabled or hidden.
    if (Command1[2]->isEnabled() && !Command1[2]->isHidden())
        Command1_Click(2);
}
