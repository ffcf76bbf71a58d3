/*
 * Passes a connection control its time-outs in milliseconds, ignoring a null pointer.
 */
#include "settings/ConnectionTimeouts.h"

#include "net/cltConnect.h"
#include "settings/modGetValue.h"

void ApplyTimeouts(cltConnect *c)
{
    if (c)
        c->setTimeouts(kConnectTimeoutMs, TimeoutSeconds() * 1000);
}
