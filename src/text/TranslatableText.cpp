// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TranslatableText.h"

#include <QCoreApplication>
#include <QStringList>

TranslatableText::TranslatableText(const QString &plain)
    : m_source(plain)
{ }

TranslatableText::TranslatableText(
    const char *context, const char *source, const QList<TranslatableText> &arguments)
    : m_context(context)
    , m_source(QString::fromUtf8(source))
    , m_arguments(arguments)
{ }

TranslatableText TranslatableText::joined(
    const QList<TranslatableText> &parts, const QString &separator)
{
    TranslatableText text;
    text.m_context = QByteArray("");
    text.m_arguments = parts;
    // The separator is an argument too, so a "%" in it is never read as a
    // placeholder.
    text.m_arguments.append(TranslatableText(separator));
    const QString between = QStringLiteral("%%1").arg(parts.size() + 1);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text.m_source += between;
        text.m_source += QStringLiteral("%%1").arg(i + 1);
    }
    return text;
}

QString TranslatableText::english() const
{
    return filled(m_source, false);
}

QString TranslatableText::translated() const
{
    if (m_context.isNull())
        return m_source;
    if (m_context.isEmpty())
        return filled(m_source, true);
    return filled(
        QCoreApplication::translate(m_context.constData(), m_source.toUtf8().constData()), true);
}

bool TranslatableText::isEmpty() const
{
    return m_source.isEmpty();
}

bool TranslatableText::operator==(const TranslatableText &other) const
{
    return m_context.isNull() == other.m_context.isNull() && m_context == other.m_context
        && m_source == other.m_source && m_arguments == other.m_arguments;
}

// One pass over the template: an argument holding "%2" stays as it is, which
// chained QString::arg calls would not promise.
QString TranslatableText::filled(const QString &pattern, bool translate) const
{
    if (m_context.isNull())
        return m_source;
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()
            && pattern.at(i + 1) != QLatin1Char('0')) {
            qsizetype end = i + 1;
            int number = 0;
            while (end < pattern.size() && pattern.at(end).isDigit() && number < 10) {
                number = number * 10 + pattern.at(end).digitValue();
                ++end;
            }
            if (number >= 1 && number <= m_arguments.size()) {
                const TranslatableText &argument = m_arguments.at(number - 1);
                text += translate ? argument.translated() : argument.english();
                i = end - 1;
                continue;
            }
        }
        text += c;
    }
    return text;
}

QStringList englishTexts(const QList<TranslatableText> &texts)
{
    QStringList english;
    english.reserve(texts.size());
    for (const TranslatableText &text : texts)
        english << text.english();
    return english;
}

QStringList translatedTexts(const QList<TranslatableText> &texts)
{
    QStringList translated;
    translated.reserve(texts.size());
    for (const TranslatableText &text : texts)
        translated << text.translated();
    return translated;
}
