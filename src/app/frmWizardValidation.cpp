/*
 * Decides whether the wizard may leave the current step. Each step with required input lists its
 * fields as checks, ProblemText turns these into one text, and an empty text means the step
 * passes; otherwise the user sees all problems in one message and false is returned. Steps without
 * an entry pass.
 */
#include "app/Seams.h"
#include "app/Validation.h"
#include "app/frmWizard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kEmailPattern = QStringLiteral("*@*.*");
const QString kWebPattern = QStringLiteral("http://*.*");
} // namespace

bool frmWizard::ValidateStep()
{
    QVector<FieldCheck> checks;
    switch (CurrentStep) {
    case 10:
        checks = { { Text1->text(), QStringLiteral("- E-Mail Address"), kEmailPattern,
                       QStringLiteral("- E-Mail Address is invalid") },
            { Combo1->currentText(), QStringLiteral("- Feed Location"), kWebPattern,
                QStringLiteral("- Feed Location is invalid") } };
        break;
    case 20:
        checks = { { Combo2->currentText(), QStringLiteral("- Feed Location"), kWebPattern,
            QStringLiteral("- Feed Location is invalid") } };
        break;
    case 22:
        checks = { { Text2Text(0), QStringLiteral("- Author Name"), {}, {} },
            { Text2Text(1), QStringLiteral("- E-Mail Address"), kEmailPattern,
                QStringLiteral("- E-Mail Address is invalid") } };
        break;
    case 23:
        checks = { { Text2Text(3), QStringLiteral("- Feed Title"), {}, {} },
            { Text2Text(2), QStringLiteral("- Feed Location"), {}, {} } };
        break;
    case 24:
        // Keywords, Text2[5], are not listed, so leaving them empty does not hold the user back.
        checks = { { Text2Text(4), QStringLiteral("- Feed Description"), {}, {} } };
        break;
    case 61: {
        // The name comes from the caption on screen, so the message matches what the user sees.
        // BuildPages leaves that caption empty, so it must be set before this step is checked.
        const QString location = QStringLiteral("- ") + LabelName(Label33[0]->text());
        checks = { { Text3[2]->text(), QStringLiteral("- Directory Name"), {}, {} },
            { Text3[0]->text(), location, kWebPattern, location + QStringLiteral(" is invalid") } };
        break;
    }
    default:
        return true;
    }

    const QString problems = ProblemText(checks);
    if (problems.isEmpty())
        return true;
    MessageBox::inform(this, ProblemMessage(problems));
    return false;
}
