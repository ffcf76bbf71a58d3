// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The parts of "scheme://user:password@host:port/path?query#fragment" a
// request is built from, read as RFC 3986 reads an address: the authority
// ends at the first "/", "?" or "#". An address as a person writes it (an IRI:
// "https://例え.jp/フィード.xml", a space in a path) becomes its ASCII form here,
// the one form that is sent: the host in IDNA, spaces, controls, quotes and
// every non-ASCII character of the path and query percent-encoded as UTF-8. Only an "https:" scheme
// (any case) means something: a secure connection, 443 by default. The user information is dropped,
// so it never reaches the wire; the fragment too.
struct HttpAddress
{
    static constexpr int DefaultPort = 80;
    static constexpr int DefaultSecurePort = 443;

    // False when the address cannot be used, with problem saying why: CR, LF
    // or NUL anywhere (such an address could add lines of its own to a
    // request), or a host name that has no ASCII form.
    bool valid = true;
    QString problem;
    // The address starts with "https:" (case ignored): reached over TLS.
    bool secure = false;
    // The authority's host, in ASCII (IDNA); an IPv6 literal without its
    // brackets; "" without "//".
    QString host;
    // The number after the host's ":"; DefaultPort (DefaultSecurePort when
    // secure) when absent, not a number or 0; -1 for a number no TCP port can
    // have.
    int port = DefaultPort;
    // The request target: the path ("/" when empty) and "?query" when there
    // is one, percent-encoded; never the fragment.
    QString path = QStringLiteral("/");

    static HttpAddress parse(const QString &address);

    // The address in the one form that is validated, stored, shown and sent:
    // as written, with its host in IDNA and its path, query and fragment
    // percent-encoded as above (an address with nothing to encode comes back
    // unchanged, so stored ASCII addresses stay byte for byte). An
    // address that has no such form comes back as given, with problem saying
    // why (empty otherwise).
    static QString asciiForm(const QString &address, QString *problem = nullptr);
};
