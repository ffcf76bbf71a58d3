// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A text the engines produce in English and the window or the command line
// shows in the user's language. The English template is marked where it is
// written, e.g.
//   TranslatableText("SubmissionLog",
//       QT_TRANSLATE_NOOP("SubmissionLog", "Submitting feed to %1: Invalid Directory"), { name })
// so the translation tools find it; names, addresses and the system's error
// strings are arguments and never translated. english() is for whatever is
// written to disk or the wire (saved logs, history, JSON), translated() for
// what a person reads.
class TranslatableText
{
public:
    TranslatableText() = default;
    // Literal text, the same in every language (a name, a server's message).
    TranslatableText(const QString &plain); // NOLINT: a plain string is a text
    TranslatableText(const char *plain) // NOLINT: as QString takes it, UTF-8
        : TranslatableText(QString::fromUtf8(plain))
    { }
    // The template's %1, %2, ... take the arguments in that order.
    TranslatableText(
        const char *context, const char *source, const QList<TranslatableText> &arguments = {});

    // The parts one after another with separator between them, each part
    // in its own language: for sentences or names that are listed.
    static TranslatableText joined(const QList<TranslatableText> &parts, const QString &separator);

    QString english() const;
    QString translated() const;
    bool isEmpty() const;

    bool operator==(const TranslatableText &other) const;
    bool operator!=(const TranslatableText &other) const { return !(*this == other); }

private:
    QString filled(const QString &pattern, bool translate) const;

    // No context: m_source is literal text; an empty one: m_source is a
    // pattern of our own that no translation changes.
    QByteArray m_context;
    QString m_source;
    QList<TranslatableText> m_arguments;
};

// Each text's english(), in order.
QStringList englishTexts(const QList<TranslatableText> &texts);
// Each text's translated(), in order.
QStringList translatedTexts(const QList<TranslatableText> &texts);
