// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

// Reads markup that a real XML reader refuses, the way the web writes it:
// undeclared entities, "&" left bare, tags closed out of order or never, a
// missing last ">", HTML. Gives the same kind of tokens as QXmlStreamReader
// (start and end of elements with their namespace, decoded text), so one
// consumer takes either. An end tag closes the open element of its name and
// those opened inside it; one matching nothing is dropped; what is still
// open at the end is closed there. Linear in its input: the open elements
// are capped at MaxDepth, so finding an end tag's match is bounded.
class LenientXmlReader
{
public:
    enum class Token { StartElement, EndElement, Characters, EndOfDocument };

    struct Options
    {
        // HTML: names of elements and attributes compared in lower case.
        bool html = false;
        // Elements without a namespace that hold only text: one of these
        // still open when another of them, or one of sectionElements,
        // starts is taken as closed, as a feed's "<title>Never
        // closed<description>" means.
        QStringList textOnlyElements;
        QStringList sectionElements;
    };

    static constexpr int MaxDepth = 256;

    explicit LenientXmlReader(QStringView text);
    LenientXmlReader(QStringView text, const Options &options);

    Token readNext();

    // Of the current start or end element: its namespace (empty for none)
    // and its name without prefix.
    QStringView namespaceUri() const { return m_current.namespaceUri; }
    QStringView name() const { return m_current.name; }
    // Of the current start element: the value of the attribute with this
    // name (without prefix, no namespace), decoded; null when absent.
    QString attribute(QStringView name) const;
    // Of the current characters: the text, references decoded.
    QStringView text() const { return m_current.text; }

private:
    struct Attribute
    {
        QString qualifiedName;
        QString value;
    };
    struct OpenElement
    {
        QString qualifiedName;
        QString namespaceUri;
        QString name;
        // Namespace prefixes this element declared, each followed by its URI.
        QStringList declarations;
    };
    struct Pending
    {
        Token token = Token::EndOfDocument;
        QString namespaceUri;
        QString name;
        QVector<Attribute> attributes;
        QString text;
    };

    // Reads the next piece of the input into m_pending: text, one tag (which
    // may close several elements), or the document's end.
    void readPiece();
    void readText();
    void readTag();
    void startElement(QStringView qualifiedName, QVector<Attribute> attributes, bool selfClosing);
    void endElement(QStringView qualifiedName);
    void closeTop();
    QVector<Attribute> readAttributes(qsizetype &at);
    QString namespaceOf(QStringView prefix) const;
    QString decoded(QStringView raw) const;
    QString normalName(QStringView name) const;

    QStringView m_input;
    Options m_options;
    qsizetype m_at = 0;
    QVector<OpenElement> m_open;
    QVector<Pending> m_pending;
    qsizetype m_nextPending = 0;
    Pending m_current;
};
