// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FieldValidation.h"

#include "http/HttpAddress.h"

#include <QCoreApplication>

#include <algorithm>

#include "text/WildcardMatch.h"

namespace {
const QStringList kWebPatterns { QStringLiteral("http://*.*"), QStringLiteral("https://*.*") };

QString translated(const char *text)
{
    return QCoreApplication::translate("FieldValidation", text);
}
} // namespace

FieldCheck emailCheck(const QString &text)
{
    return { text, translated(QT_TRANSLATE_NOOP("FieldValidation", "- E-Mail Address")),
        { QStringLiteral("*@*.*") },
        translated(QT_TRANSLATE_NOOP("FieldValidation", "- E-Mail Address is invalid")) };
}

FieldCheck feedLocationCheck(const QString &text)
{
    return webAddressCheck(text, translated(QT_TRANSLATE_NOOP("FieldValidation", "Feed Location")));
}

FieldCheck webAddressCheck(const QString &text, const QString &fieldName)
{
    const QString line = translated(QT_TRANSLATE_NOOP("FieldValidation", "- %1")).arg(fieldName);
    // The address is checked in the form it will be stored and sent in; one
    // that has no such form is refused with the reason.
    QString problem;
    const QString form = HttpAddress::asciiForm(text, &problem);
    if (!problem.isEmpty())
        return { text, line, { QString() },
            translated(QT_TRANSLATE_NOOP("FieldValidation", "- %1 is invalid: %2"))
                .arg(fieldName, problem) };
    return { form, line, kWebPatterns,
        translated(QT_TRANSLATE_NOOP("FieldValidation", "- %1 is invalid")).arg(fieldName) };
}

QString fieldProblems(const QVector<FieldCheck> &checks)
{
    QString problems;
    for (const FieldCheck &check : checks) {
        if (check.text.isEmpty()) {
            if (!check.emptyLine.isEmpty())
                problems += QStringLiteral("\r\n") + check.emptyLine;
        } else if (!check.patterns.isEmpty()
            && std::none_of(check.patterns.cbegin(), check.patterns.cend(),
                [&check](const QString &pattern) { return wildcardMatch(check.text, pattern); })) {
            problems += QStringLiteral("\r\n") + check.invalidLine;
        }
    }
    return problems;
}

QString fieldProblemMessage(const QString &problems)
{
    return translated(
               QT_TRANSLATE_NOOP("FieldValidation", "The following fields need to be filled in:"))
        + QStringLiteral("\r\n") + problems;
}

QString labelName(const QString &labelText)
{
    const qsizetype colon = labelText.indexOf(QLatin1Char(':'));
    return colon < 0 ? labelText : labelText.left(colon);
}
