// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// What a directory's XML-RPC answer says, read whole with an XML reader. A
// reply counts as an answer only when all of it is one well-formed document
// whose root is a methodResponse holding params or a fault: a reply cut off
// by a closed connection, a page of some other kind or a document with a
// type declaration (which could declare entities) is none.
struct MethodResponse
{
    bool isMethodResponse = false;
    // The rest is filled only for a method response.
    bool isFault = false;
    QString faultText; // the fault's faultString
    // The ping answer's flerror member: whether there is one, and whether it
    // says the ping failed (a boolean 1, or an integer other than 0).
    bool hasErrorFlag = false;
    bool errorFlag = false;
    QString message; // the ping answer's message member

    // bytes: the reply's body as received. The document's own encoding
    // declaration is honoured; a set the XML reader does not know itself is
    // converted first, and one the machine cannot convert is no answer.
    // Linear in the bytes.
    static MethodResponse read(const QByteArray &bytes);
    // body: the reply's body as the program holds it, one character a byte.
    static MethodResponse read(const QString &body);
};
