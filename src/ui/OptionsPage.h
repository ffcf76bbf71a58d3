#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QRadioButton;

// A page that offers a choice of options, each with an optional help text
// below it that chooses the option when clicked. The first option starts
// chosen.
class OptionsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsPage)
public:
    struct Option
    {
        QString objectName;
        QString caption;
        QString help; // empty: no help text
    };

    OptionsPage(const QString &introduction, const QVector<Option> &options, QWidget *parent);

    int chosen() const;
    void choose(int index);
    void focusChosen();

signals:
    void chosenChanged(int index);

private:
    QVector<QRadioButton *> m_options;
};
