/*
 * Exports the submission log as text to a file or the clipboard and opens the stored page behind a
 * row, relying on the blue colour and the TagRole path that FeedStatus gives link rows.
 */
#include "app/Seams.h"
#include "app/frmWizard.h"
#include "net/modSaveBuffer.h"
#include "scripts/ListRoles.h"
#include "submit/SubmitLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

QString frmWizard::GenLog() const
{
    const QColor blue(0, 0, 255);
    QStringList rows;
    // FeedStatus puts each new row at index 0, so walking from the last index down gives the
    // oldest row first.
    for (int i = ListView2->count() - 1; i >= 0; --i) {
        const QListWidgetItem *row = ListView2->item(i);
        // Link rows only point at a stored page; the outcome row beside them says it all.
        const QBrush brush = row->foreground();
        if (brush.style() != Qt::NoBrush && brush.color() == blue)
            continue;
        rows.append(row->text());
    }
    return GenLogText(rows);
}

void frmWizard::Command2_Click(int index)
{
    if (index == 0) {
        const QString fileName
            = FileDialog::saveFileName(this, QStringLiteral("Text Files (*.txt);;All Files (*)"));
        if (fileName.isEmpty())
            return;
        SaveBuffer(GenLog(), fileName);
    } else if (index == 1) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(GenLog());
        MessageBox::inform(this, QStringLiteral("Log copied to clipboard"));
    }
}

void frmWizard::ListView2_DblClick()
{
    const QList<QListWidgetItem *> selected = ListView2->selectedItems();
    if (selected.isEmpty())
        return;
    // Only rows written with a link carry a path in TagRole; for the others this is an empty
    // string and nothing opens.
    const QString link = selected.first()->data(ListRoles::TagRole).toString();
    if (!link.isEmpty())
        ShowPreview(true, link);
}
