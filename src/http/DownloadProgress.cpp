// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/DownloadProgress.h"

#include "http/ContentLength.h"
#include "http/HttpMessage.h"

// Sums packet sizes across calls and takes the expected length from any packet starting a reply;
// reset() clears both between downloads.
void DownloadProgress::reset()
{
    m_received = 0;
    m_expected = -1;
}

void DownloadProgress::addPacket(const QString &packet)
{
    if (packet.startsWith(QLatin1String("HTTP/"))) {
        HttpMessage head;
        head.buffer = packet;
        m_expected = parseContentLength(head.headerValue(QStringLiteral("Content-Length")));
    }
    // Headers count too, so a 200-byte header and 1000-byte body make 1200, which received() caps
    // at 1000.
    m_received += packet.size();
}
