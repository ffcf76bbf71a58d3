/*
 * Checks required fields and builds the text that reports them. ProblemText tests the fields in
 * order, using MatchesStarPattern for filled ones that have a pattern, and ProblemMessage puts the
 * heading before its result.
 */
#include "app/Validation.h"

bool MatchesStarPattern(const QString &text, const QString &pattern)
{
    // Iterative wildcard match with backtracking to the last star: linear in
    // practice and never recursive, so long texts cannot exhaust the stack.
    qsizetype t = 0, p = 0;
    qsizetype starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern.at(p) == text.at(t)) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // Lets the last star take one more character and retries. For "aab" against "*ab", "b"
            // fails at the second "a"; the star takes the first "a" and "ab" then matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a" fits "a*".
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

QString ProblemText(const QVector<FieldCheck> &checks)
{
    QString problems;
    for (const FieldCheck &check : checks) {
        if (check.text.isEmpty()) {
            // An empty field without an emptyLine passes, even if it has a pattern.
            if (!check.emptyLine.isEmpty())
                problems += QStringLiteral("\r\n") + check.emptyLine;
        } else if (!check.pattern.isEmpty() && !MatchesStarPattern(check.text, check.pattern)) {
            problems += QStringLiteral("\r\n") + check.invalidLine;
        }
    }
    return problems;
}

QString ProblemMessage(const QString &problemText)
{
    return QStringLiteral("The following fields need to be filled in:\r\n") + problemText;
}

QString LabelName(const QString &labelText)
{
    const qsizetype colon = labelText.indexOf(QLatin1Char(':'));
    return colon < 0 ? labelText : labelText.left(colon);
}
