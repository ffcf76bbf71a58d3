// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/MethodResponse.h"

#include "text/CharsetDecoder.h"
#include "text/SingleByteCodec.h"

#include <QRandomGenerator>
#include <QtGlobal>

#include <expat.h>
#include <string>
#include <vector>

namespace {

constexpr int kChunkBytes = 1 << 20;

// One element of the document: its name, its own text (not its children's)
// and its children as a linked list of indexes into the element table.
struct Element
{
    // Every name of an answer fits in the string itself: no allocation.
    std::string name;
    QString text;
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
    int parent = -1;
};

struct Reading
{
    XML_Parser parser = nullptr;
    std::vector<Element> elements;
    int current = -1;
    bool refused = false; // a type declaration, which is never part of an answer
    QByteArray unknownEncoding; // the declared set the reader does not know itself
};

void XMLCALL onStart(void *data, const char *name, const char **)
{
    auto *reading = static_cast<Reading *>(data);
    Element element;
    element.name = name;
    element.parent = reading->current;
    const int index = int(reading->elements.size());
    reading->elements.push_back(std::move(element));
    if (reading->current >= 0) {
        Element &parent = reading->elements[size_t(reading->current)];
        if (parent.lastChild >= 0)
            reading->elements[size_t(parent.lastChild)].nextSibling = index;
        else
            parent.firstChild = index;
        parent.lastChild = index;
    }
    reading->current = index;
}

void XMLCALL onEnd(void *data, const char *)
{
    auto *reading = static_cast<Reading *>(data);
    if (reading->current >= 0)
        reading->current = reading->elements[size_t(reading->current)].parent;
}

void XMLCALL onCharacters(void *data, const char *text, int length)
{
    auto *reading = static_cast<Reading *>(data);
    if (reading->current >= 0)
        reading->elements[size_t(reading->current)].text += QString::fromUtf8(text, length);
}

// An answer has no use for a document type; refusing it keeps every entity
// declaration, and with it every expansion attack, out.
void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    auto *reading = static_cast<Reading *>(data);
    reading->refused = true;
    XML_StopParser(reading->parser, XML_FALSE);
}

int XMLCALL onUnknownEncoding(void *data, const XML_Char *name, XML_Encoding *)
{
    static_cast<Reading *>(data)->unknownEncoding = name;
    return XML_STATUS_ERROR;
}

// Expat salts its hash tables so that a peer cannot pick names that all
// collide; left to itself it asks the kernel for a new salt with every
// parser, a system call per reply. One salt per process, drawn from the
// same source, is as unknown to the peer.
unsigned long hashSalt()
{
    static const unsigned long salt = [] {
        unsigned long drawn = 0;
        // Expat takes 0 to mean "draw one yourself".
        while (drawn == 0)
            drawn = static_cast<unsigned long>(QRandomGenerator::system()->generate64());
        return drawn;
    }();
    return salt;
}

// A run reads a reply per directory, and a new parser per reply would cost
// as much as reading the reply: each thread keeps one, reset for every
// document. Reset forgets the salt and the handlers, so both are set again.
class ReusedParser
{
public:
    ~ReusedParser()
    {
        if (m_parser)
            XML_ParserFree(m_parser);
    }

    // A parser ready for a new document; null when none can be made.
    XML_Parser fresh(const char *encoding)
    {
        if (m_parser && !XML_ParserReset(m_parser, encoding)) {
            XML_ParserFree(m_parser);
            m_parser = nullptr;
        }
        if (!m_parser)
            m_parser = XML_ParserCreate(encoding);
        return m_parser;
    }

private:
    XML_Parser m_parser = nullptr;
};

// encoding: null to go by the document's declaration, else the set the bytes
// are in whatever the document declares.
bool parse(const QByteArray &bytes, const char *encoding, Reading &reading)
{
    thread_local ReusedParser reused;
    XML_Parser parser = reused.fresh(encoding);
    if (!parser)
        return false;
    XML_SetHashSalt(parser, hashSalt());
    reading.parser = parser;
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);
    XML_SetStartDoctypeDeclHandler(parser, onDoctype);
    XML_SetUnknownEncodingHandler(parser, onUnknownEncoding, &reading);
    // An answer has a dozen or so elements: room for them in one go.
    reading.elements.reserve(16);

    bool wellFormed = true;
    qsizetype at = 0;
    do {
        const int length = int(qMin<qsizetype>(kChunkBytes, bytes.size() - at));
        const bool last = at + length >= bytes.size();
        if (XML_Parse(parser, bytes.constData() + at, length, last) != XML_STATUS_OK) {
            wellFormed = false;
            break;
        }
        at += length;
    } while (at < bytes.size());
    reading.parser = nullptr;
    return wellFormed && !reading.refused && !reading.elements.empty();
}

class Document
{
public:
    explicit Document(const std::vector<Element> &elements)
        : m_elements(elements)
    { }

    const Element &at(int index) const { return m_elements[size_t(index)]; }

    // The first child of parent named name; -1 when there is none.
    int child(int parent, const char *name) const
    {
        if (parent < 0)
            return -1;
        for (int c = at(parent).firstChild; c >= 0; c = at(c).nextSibling) {
            if (at(c).name == name)
                return c;
        }
        return -1;
    }

    // The one element child of parent; -1 when it has none or several.
    int onlyChild(int parent) const
    {
        const int first = at(parent).firstChild;
        return first >= 0 && at(first).nextSibling < 0 ? first : -1;
    }

    // The value element of the struct member called name inside the value
    // element value; -1 when there is no such member.
    int member(int value, const QString &name) const
    {
        const int structure = child(value, "struct");
        if (structure < 0)
            return -1;
        for (int m = at(structure).firstChild; m >= 0; m = at(m).nextSibling) {
            const int memberName = child(m, "name");
            if (at(m).name == "member" && memberName >= 0 && at(memberName).text.trimmed() == name)
                return child(m, "value");
        }
        return -1;
    }

    // The type of a value element and its text: a value without a type
    // element is a string.
    std::string typeOf(int value) const
    {
        const int typed = onlyChild(value);
        return typed >= 0 ? at(typed).name : std::string("string");
    }
    QString textOf(int value) const
    {
        if (value < 0)
            return {};
        const int typed = onlyChild(value);
        return typed >= 0 ? at(typed).text : at(value).text;
    }

private:
    const std::vector<Element> &m_elements;
};

// Whether the value element value says an error: a boolean 1 (the only
// spelling the flag has always been read in) or an integer other than 0.
bool saysError(const Document &document, int value)
{
    const std::string type = document.typeOf(value);
    const QString text = document.textOf(value);
    if (type == "boolean")
        return text == QLatin1String("1");
    if (type == "int" || type == "i4") {
        bool ok = false;
        const qlonglong number = text.trimmed().toLongLong(&ok);
        return ok && number != 0;
    }
    return false;
}

MethodResponse interpret(const std::vector<Element> &elements)
{
    MethodResponse response;
    const Document document(elements);
    if (document.at(0).name != "methodResponse")
        return response;
    const int content = document.onlyChild(0);
    if (content < 0)
        return response;
    const std::string &kind = document.at(content).name;
    if (kind == "fault") {
        const int value = document.child(content, "value");
        if (value < 0)
            return response;
        response.isMethodResponse = true;
        response.isFault = true;
        const int faultString = document.member(value, QStringLiteral("faultString"));
        response.faultText = faultString >= 0    ? document.textOf(faultString)
            : document.typeOf(value) == "string" ? document.textOf(value)
                                                 : QString();
        return response;
    }
    if (kind != "params")
        return response;
    response.isMethodResponse = true;
    const int value = document.child(document.child(content, "param"), "value");
    if (value < 0)
        return response;
    // A bare boolean answer is the flag on its own.
    if (document.typeOf(value) == "boolean") {
        response.hasErrorFlag = true;
        response.errorFlag = saysError(document, value);
        return response;
    }
    const int flag = document.member(value, QStringLiteral("flerror"));
    if (flag >= 0) {
        response.hasErrorFlag = true;
        response.errorFlag = saysError(document, flag);
    }
    response.message = document.textOf(document.member(value, QStringLiteral("message")));
    return response;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

MethodResponse MethodResponse::read(const QByteArray &bytes)
{
    // Scripts on many servers print a line end before the declaration; it is
    // no part of the answer and changes nothing it says.
    qsizetype start = 0;
    while (start < bytes.size() && isXmlSpace(bytes.at(start)))
        ++start;
    const QByteArray document = start > 0 ? bytes.mid(start) : bytes;

    Reading reading;
    if (parse(document, nullptr, reading))
        return interpret(reading.elements);
    if (reading.unknownEncoding.isEmpty())
        return {};
    // A set the XML reader does not know itself (windows-1252, Shift_JIS)
    // goes through the machine's converters; one they do not know either is
    // never guessed.
    const CharsetDecoder decoder(QString::fromLatin1(reading.unknownEncoding));
    bool valid = false;
    const QString text = decoder.isValid() ? decoder.decode(document, &valid) : QString();
    if (!valid)
        return {};
    Reading converted;
    if (!parse(text.toUtf8(), "UTF-8", converted))
        return {};
    return interpret(converted.elements);
}

MethodResponse MethodResponse::read(const QString &body)
{
    return read(SingleByteCodec::encode(body));
}
