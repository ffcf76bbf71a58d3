// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FieldValidation.h"

#include "http/HttpAddress.h"

#include <algorithm>

#include "text/WildcardMatch.h"

namespace {
const QStringList kWebPatterns { QStringLiteral("http://*.*"), QStringLiteral("https://*.*") };
} // namespace

FieldCheck emailCheck(const QString &text)
{
    return { text, QStringLiteral("- E-Mail Address"), { QStringLiteral("*@*.*") },
        QStringLiteral("- E-Mail Address is invalid") };
}

FieldCheck feedLocationCheck(const QString &text)
{
    return webAddressCheck(text, QStringLiteral("Feed Location"));
}

FieldCheck webAddressCheck(const QString &text, const QString &fieldName)
{
    const QString line = QStringLiteral("- ") + fieldName;
    // The address is checked in the form it will be stored and sent in; one
    // that has no such form is refused with the reason.
    QString problem;
    const QString form = HttpAddress::asciiForm(text, &problem);
    if (!problem.isEmpty())
        return { text, line, { QString() }, line + QStringLiteral(" is invalid: ") + problem };
    return { form, line, kWebPatterns, line + QStringLiteral(" is invalid") };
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
    return QStringLiteral("The following fields need to be filled in:\r\n") + problems;
}

QString labelName(const QString &labelText)
{
    const qsizetype colon = labelText.indexOf(QLatin1Char(':'));
    return colon < 0 ? labelText : labelText.left(colon);
}
