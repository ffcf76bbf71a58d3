// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "http/HttpTimeouts.h"
#include "text/TranslatableText.h"

#include <QString>

class HttpMessage;

// A short, fixed name for why an exchange of HttpClient failed, for records
// that a program reads rather than a person: code is the code of
// HttpClient::failed. The names are "refused", "name-not-found",
// "connect-timeout", "idle-timeout", "deadline", "reset", "incomplete" and
// "tls"; every other failure, such as an unusable address or a network that
// is down, is "connection-failed".
QString failureReasonName(int code);

// Why an exchange of HttpClient failed, in words for a person reading one
// line of a command's output: lower case, no full stop ("connection
// refused", "no answer for 10 s"). code is the code of HttpClient::failed;
// the seconds named are those of the time-outs the exchange ran with. Empty
// for a failed secure connection: only the client's own failureText() says
// what was wrong with it.
TranslatableText failureReasonWords(int code, const HttpTimeouts &timeouts);

// What a reply's status line said, in the same style: "the server answered
// 404 Not Found". The reply's own reason phrase is shown when it is a short
// line of printable text, else the usual phrase of a common status, else the
// number alone.
TranslatableText httpStatusWords(int status, const QString &reasonPhrase);
// The same for a whole reply, from its status line.
TranslatableText httpStatusWords(const HttpMessage &reply);
