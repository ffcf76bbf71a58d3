#pragma once

class cltConnect;

// Time to get connected to a peer.
inline constexpr int kConnectTimeoutMs = 20000;

// Gives a connection control the connect time-out and the inactivity
// time-out of the settings ("Timeout" of "Settings", in seconds). The
// pages call it each time they start their work, so an edited setting
// applies without a restart.
void ApplyTimeouts(cltConnect *c);
