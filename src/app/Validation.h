#pragma once

#include <QString>
#include <QVector>

// Whole-text, case-sensitive match where "*" stands for any run of characters
// (also none) and every other pattern character stands for itself.
bool MatchesStarPattern(const QString &text, const QString &pattern);

// One required field of a page: an empty text adds emptyLine; a non-empty text
// that does not match pattern (when one is given) adds invalidLine instead.
struct FieldCheck
{
    QString text;
    QString emptyLine;
    QString pattern;
    QString invalidLine;
};

// The problem lines of the failing checks, in order, each led by CR LF; empty when all pass.
QString ProblemText(const QVector<FieldCheck> &checks);

// The text of the message box that lists the problems.
QString ProblemMessage(const QString &problemText);

// A field label's text up to its first ":" ("RPC Location:" -> "RPC Location").
QString LabelName(const QString &labelText);
