#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A page that tells the user where things stand: paragraphs, an optional
// bold result line, and buttons that lead elsewhere.
class MessagePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessagePage)
public:
    MessagePage(const QStringList &paragraphs, QWidget *parent);

    // A line whose text the program sets (objectName names it).
    void addResultLine(const QString &objectName, bool bold);
    void setResult(const QString &text);
    QPushButton *addButton(const QString &objectName, const QString &caption);

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_result = nullptr;
    bool m_hasButtons = false;
};
