#pragma once

#include <QString>
#include <QWidget>

// A page of two labelled fields for the details of a manual submission.
// Multi-line fields take Enter as a request to go on (Ctrl+Enter breaks
// the line), as every other field of the wizard does.
class DetailsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DetailsPage)
public:
    struct Field
    {
        QString objectName;
        QString label;
        bool multiLine = false;
    };

    DetailsPage(const QString &heading, const Field &first, const Field &second, bool withExamples,
        QWidget *parent);

    QString text(int field) const;
    void setText(int field, const QString &text);
    void focusFirstField();

signals:
    // Enter in a multi-line field.
    void submitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_fields[2] = {};
};
