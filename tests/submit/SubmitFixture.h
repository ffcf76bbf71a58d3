#pragma once

#include "app/WizardFixture.h"
#include "scripts/ListRoles.h"
#include "support/TempProgramFolder.h"

#include <QIcon>
#include <QImage>
#include <QListWidget>

// What a test sees of one log row.
struct LogRow
{
    QString text;
    QString icon; // "status", "fail", "url", "done" or "" for none
    QString colour; // "red", "blue" or "" for the list's own colour
    QString link;

    bool operator==(const LogRow &o) const
    {
        return text == o.text && icon == o.icon && colour == o.colour && link == o.link;
    }
};

inline char *toString(const LogRow &row)
{
    return QTest::toString(
        QStringLiteral("[%1 | %2 | %3 | %4]").arg(row.text, row.icon, row.colour, row.link));
}

inline QString iconKeyOf(const QListWidgetItem *item)
{
    if (item->icon().isNull())
        return {};
    const QImage shown = item->icon().pixmap(16, 16).toImage();
    for (const char *key : { "status", "fail", "url", "done" }) {
        const QString path = QStringLiteral(":/images/%1.png").arg(QLatin1String(key));
        if (QIcon(path).pixmap(16, 16).toImage() == shown)
            return QLatin1String(key);
    }
    return QStringLiteral("?");
}

// The log, newest row first, as the user sees it.
inline QList<LogRow> logRows(const frmWizard &w)
{
    QList<LogRow> rows;
    for (int i = 0; i < w.ListView2->count(); ++i) {
        const QListWidgetItem *item = w.ListView2->item(i);
        QString colour;
        if (item->foreground().style() != Qt::NoBrush) {
            const QColor c = item->foreground().color();
            colour = c == QColor(255, 0, 0) ? QStringLiteral("red")
                : c == QColor(0, 0, 255)    ? QStringLiteral("blue")
                                            : c.name();
        }
        rows.append(
            { item->text(), iconKeyOf(item), colour, item->data(ListRoles::TagRole).toString() });
    }
    return rows;
}

inline QListWidgetItem *addEntry(
    QListWidget *list, const QString &text, const QString &key, bool checked = true)
{
    auto *item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(ListRoles::KeyRole, key);
    return item;
}

inline QByteArray scriptBytes(
    const QString &name, const QString &location, const QString &more = {})
{
    return QStringLiteral(
        "<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n%3</script>\r\n")
        .arg(name, location, more)
        .toLatin1();
}

// Shows page 40 the way the wizard enters it, with the lists already filled.
inline void enterPage40(frmWizard &w, const QString &mode)
{
    w.SubmitMode = mode;
    w.CurrentStep = 40;
    w.LoadStep();
}

inline const QString kDone = QStringLiteral("Process completed successfully");

inline QString fixturePath(const QString &name)
{
    return qEnvironmentVariable("QUILLMERE_SOURCE_DIR") + QStringLiteral("/tests/submit/fixtures/")
        + name;
}
