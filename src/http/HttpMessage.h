// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "http/HttpAddress.h"

#include <QString>
#include <QStringList>

// One HTTP message (a request being built or a reply as it arrived) held as
// one text. Readers never fail: what they cannot find reads as "" or 0.
class HttpMessage
{
public:
    QString buffer;

    // The status code of a reply's first line, 0 when there is none.
    qint16 statusCode() const;
    // The rest of the first line after the status code, trimmed ("Not Found"
    // of "HTTP/1.0 404 Not Found"); "" when there is no status code. Reads
    // the first line only.
    QString reasonPhrase() const;
    // Everything before the first CRLF CRLF (all of buffer without one).
    QString headerBlock() const;
    // Everything after the first empty line: CRLF CRLF, or LF LF from a
    // server that ends its lines in a bare LF. Empty without one.
    QString body() const;
    // Where body starts in buffer: just after the first empty line, -1 while
    // the header block has not ended. The search begins at from, so a reply
    // read piece by piece is searched once; no empty line may lie before it.
    qsizetype bodyStart(qsizetype from = 0) const;
    // The trimmed value of the first header line that starts with name
    // (case ignored, ":" appended when missing) and has a value.
    QString headerValue(const QString &name) const;
    // The trimmed values of every such header line, in order.
    QStringList headerValues(const QString &name) const;
    // Replaces the last header line starting with name by name + " " + value,
    // or adds it; an empty value removes the line. Every header line comes
    // out trimmed and ends in CRLF.
    void setHeader(const QString &name, const QString &value);

    // Builds an HTTP/1.0 GET (or a POST of post when it is not empty) for
    // address into buffer: request line, Host line (the host, and ":port"
    // when the port is not the scheme's default), the User-Agent line and,
    // for a POST, the Content-Length line. Other header lines are the
    // client's business. An address HttpAddress finds invalid gives "/" on
    // an empty Host.
    void buildRequest(const QString &address, const QString &post = {});
    // The same for an address already parsed.
    void buildRequest(const HttpAddress &parts, const QString &post = {});

    // "Quillmere/1.1": how every request names the program, with the version
    // the build names.
    static QString userAgent();

private:
    // Calls visit with each value of a header line starting with name until
    // it returns false.
    template <typename Visit> void forEachHeaderValue(const QString &name, Visit visit) const;
};
