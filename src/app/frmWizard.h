#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWebEngineView;
class clsHtml;
class cltConnect;

// The wizard window: a header band, one visible numbered page and the
// Back / Next / Cancel row. Controls are public so the subsystems that fill
// and drive the pages reach them by the names they are known by.
class frmWizard : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmWizard)
public:
    explicit frmWizard(const QString &commandLine = {}, QWidget *parent = nullptr);

    // Wizard state.
    qint16 CurrentStep = 0;
    qint16 SubmitIndex = 0;
    qint16 LastStep = 0;
    QString SubmitMode;

    // Outside the pages.
    QFrame *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Image1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *Label23 = nullptr;
    QPushButton *Command1[3] = {};
    QPushButton *Command3[8] = {};
    QMap<int, QWidget *> Frame;

    // Page 0 and 50: the task menus with their clickable help texts.
    QRadioButton *Option1[3] = {};
    QLabel *Label3[3] = {};
    QRadioButton *Option2[3] = {};
    QLabel *Label32[3] = {};

    // Pages 10 and 20.
    QLineEdit *Text1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;

    // Directory lists (11, 25, 70) and the log (40).
    QListWidget *ListView1 = nullptr;
    QListWidget *ListView2 = nullptr;
    QListWidget *ListView3 = nullptr;
    QListWidget *ListView4 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;

    // Downloads (21, 30): Label18(0)/(1) on 21, Label18(2)/(3) on 30.
    QLabel *Label18[4] = {};
    QProgressBar *ProgressBar1 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;

    // Pages 22 to 24: Text2(0) to (3) are QLineEdit, (4) and (5) QPlainTextEdit.
    QWidget *Text2[6] = {};
    QString Text2Text(int index) const;
    void SetText2Text(int index, const QString &text);

    // Page 31, 40, 41, 60, 61, 70, 71.
    QLabel *Label30 = nullptr;
    QWidget *Picture2 = nullptr;
    QPushButton *Command2[2] = {};
    QRadioButton *Option3[2] = {};
    QLabel *Label36 = nullptr;
    QLabel *Label33[3] = {};
    QLineEdit *Text3[3] = {};
    QRadioButton *Option4[2] = {};
    QLabel *Label40 = nullptr;

    // Pages.
    void LoadStep();
    void DisplayStep();
    void SetFocusStep();

    // Navigation.
    void LoadNextStep();
    void LoadPreviousStep();
    void Command1_Click(int index);
    void Command3_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void Combo2_Change();
    void Combo2_Click();
    void Label3_Click(int index);
    void Label32_Click(int index);
    void Option4_Click(int index);
    void Text1_GotFocus();
    void Text2_GotFocus(int index);
    void Text3_GotFocus(int index);

    // Directory lists.
    qint16 CheckCount(QListWidget *lst) const;
    void ListView_ItemCheck(QListWidget *lst);
    void ListView_DblClick(QListWidget *lst);

    // Validation of the page's required fields; shows the problems itself.
    bool ValidateStep();

    bool IsDebugMode() const;
    QString CommandLineText() const { return m_commandLine; }

    // Catalogue update (page 30)
    cltConnect *ctlConnect3 = nullptr;
    void SetupCatalogUpdate();
    void ctlConnect3_Connected();
    void ctlConnect3_IncomingPacket(const QString &Packet, int bytesTotal);
    void ctlConnect3_Complete(const clsHtml &html);
    void ctlConnect3_Error(int Number, const QString &Description);

    // Settings and feed download (pages 10, 20, 21, 40)
    void LoadCombo(QComboBox *combo);
    void StoreEntries();
    cltConnect *ctlConnect2 = nullptr;
    void SetupFeedDownload();
    void StartFeedDownload();
    void ctlConnect2_Connected();
    void ctlConnect2_IncomingPacket(const QString &Packet, int bytesTotal);
    void ctlConnect2_Complete(const clsHtml &html);
    void ctlConnect2_Closed();
    void ctlConnect2_Error(int Number, const QString &Description);

    // Submission run, log and result view (pages 40 and 41)
    cltConnect *ctlConnect1 = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;
    void AddNextFeed();
    void FeedStatus(const QString &Status, const QString &Icon, const QString &Link = {});
    void ctlConnect1_Complete(const clsHtml &html);
    void ctlConnect1_Error();
    QString GenLog() const;
    void Command2_Click(int index);
    void ListView2_DblClick();
    void ShowPreview(bool bShow, const QString &Location = {});

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void reject() override;

private:
    void BuildWindow();
    void BuildPages();
    void BuildButtons();
    void ConnectHandlers();
    QWidget *NewPage(int index);

    QString m_commandLine;
    // Programmatic list fills during a page's entry actions must not steer Next.
    bool m_enteringPage = false;

    // Catalogue update (page 30)
    void StartCatalogUpdate();
    void ShowUpdateError();

    // Settings and feed download (pages 10, 20, 21, 40)
    QString m_feedAddress; // the address being fetched, base of relative redirects
    int m_feedRedirects = 0;

    // Submission run, log and result view (pages 40 and 41)
    void SetupSubmission();
    void StartSubmitRun();
    void QueueNextFeed();
    void EndSubmitRun();
    void AnnounceCovered(const QString &entryText);
    int m_submitCursor = 0; // first list row not yet submitted or announced in this run
    quint32 m_submitRun = 0; // bumped per run so a queued step of a left run does nothing
};
