// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One required field of a page: an empty text adds emptyLine; a non-empty text
// that matches none of patterns (wildcard patterns, when any are given) adds
// invalidLine instead.
struct FieldCheck
{
    QString text;
    QString emptyLine;
    QStringList patterns;
    QString invalidLine;
};

// The checks several pages share: an e-mail address, and a feed address,
// which is served over plain HTTP or over TLS.
FieldCheck emailCheck(const QString &text);
FieldCheck feedLocationCheck(const QString &text);
// Any web address, named by the field's label ("- RPC Location").
FieldCheck webAddressCheck(const QString &text, const QString &fieldName);

// The problem lines of the failing checks, in order, each led by CR LF; empty when all pass.
QString fieldProblems(const QVector<FieldCheck> &checks);

// The text of the message box that lists the problems.
QString fieldProblemMessage(const QString &problems);

// A field label's text up to its first ":" ("RPC Location:" -> "RPC Location").
QString labelName(const QString &labelText);
