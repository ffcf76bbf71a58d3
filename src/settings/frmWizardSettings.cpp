#include "app/Tag.h"
#include "app/frmWizard.h"
#include "settings/modGetValue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
const QString kFeeds = QStringLiteral("Feeds");
} // namespace

void frmWizard::LoadCombo(QComboBox *combo)
{
    if (!combo)
        return;
    const QStringList recent = RecentEntries(kFeeds);
    const QString typed = combo->currentText();
    {
        // Emptying the list also empties an editable box's text; with nothing
        // loaded the box must keep its text and tag as they were.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(recent);
        combo->setEditText(recent.isEmpty() ? typed : recent.first());
    }
    if (!recent.isEmpty())
        setTag(combo, QStringLiteral("1"));
}

void frmWizard::StoreEntries()
{
    if (SubmitMode == QLatin1String("automatic")) {
        SetValue(QStringLiteral("Email"), Text1->text());
        AddRecent(kFeeds, Combo1->currentText());
    } else if (SubmitMode == QLatin1String("manual")) {
        SetValue(QStringLiteral("Name"), Text2Text(0));
        SetValue(QStringLiteral("Email"), Text2Text(1));
        AddRecent(kFeeds, Combo2->currentText());
    }
}
