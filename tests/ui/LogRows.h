// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/SubmissionLogModel.h"

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QtTest>

// The submission log as a test reads it: row texts with their icon, colour
// and link, newest row first.

inline const QString kDone = QStringLiteral("Process completed successfully");
// How a run over an empty list closes: it sent nothing, so it is no success.
inline const QString kNothingSent
    = QStringLiteral("Process completed: your feed was sent to no directory");

// What a test sees of one log row.
struct LogRow
{
    QString text;
    QString icon; // "status", "fail", "url", "done", "warning" or "" for none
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

inline QString iconKeyOf(const QVariant &decoration)
{
    const QIcon icon = decoration.value<QIcon>();
    if (icon.isNull())
        return {};
    const QImage shown = icon.pixmap(16, 16).toImage();
    for (const char *key : { "status", "fail", "url", "done", "warning" }) {
        const QString path = QStringLiteral(":/images/%1.png").arg(QLatin1String(key));
        if (QIcon(path).pixmap(16, 16).toImage() == shown)
            return QLatin1String(key);
    }
    return QStringLiteral("?");
}

inline QString colourOf(const QVariant &foreground)
{
    if (!foreground.isValid())
        return {};
    const QColor c = foreground.typeId() == QMetaType::QBrush ? foreground.value<QBrush>().color()
                                                              : foreground.value<QColor>();
    return c == QColor(255, 0, 0) ? QStringLiteral("red")
        : c == QColor(0, 0, 255)  ? QStringLiteral("blue")
                                  : c.name();
}

// The log, newest row first, as the user sees it.
inline QList<LogRow> logRows(const QAbstractItemModel *model)
{
    QList<LogRow> rows;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex at = model->index(i, 0);
        rows.append({ at.data().toString(), iconKeyOf(at.data(Qt::DecorationRole)),
            colourOf(at.data(Qt::ForegroundRole)),
            at.data(SubmissionLogModel::ReplyPageRole).toString() });
    }
    return rows;
}
