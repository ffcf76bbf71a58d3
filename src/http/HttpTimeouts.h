#pragma once

// How long an exchange may wait: to get connected, and for the peer's next
// byte once connected.
struct HttpTimeouts
{
    static constexpr int DefaultConnectMs = 20000;
    static constexpr int DefaultIdleMs = 60000;

    int connectMs = DefaultConnectMs;
    int idleMs = DefaultIdleMs;
};
