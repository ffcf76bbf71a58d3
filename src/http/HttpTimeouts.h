// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How long an exchange may wait: to get connected, for the peer's next byte
// once connected, and for the whole exchange from start to the last byte.
struct HttpTimeouts
{
    static constexpr int DefaultConnectMs = 20000;
    static constexpr int DefaultIdleMs = 60000;
    static constexpr int DefaultDeadlineMs = 120000;

    int connectMs = DefaultConnectMs;
    int idleMs = DefaultIdleMs;
    int deadlineMs = DefaultDeadlineMs;
};
