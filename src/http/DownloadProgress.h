// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// How far a download has come, for a progress bar and a "Downloaded A of B"
// line. Counts every byte that arrived, the reply's header included, against
// the Content-Length the header announces; without a usable length the total
// is what arrived so far.
class DownloadProgress
{
public:
    void reset();
    // A piece of the reply as the HTTP client delivers it; the piece that
    // starts the reply ("HTTP/...") carries the header with the length.
    void addPacket(const QString &packet);

    qint64 received() const { return qMin(m_received, total()); }
    qint64 total() const { return m_expected > 0 ? m_expected : m_received; }

private:
    qint64 m_received = 0;
    qint64 m_expected = -1;
};
