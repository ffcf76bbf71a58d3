#pragma once

#include <QString>

// The XML-RPC weblogUpdates.ping body: twelve lines, each ended by CR LF,
// with the fixed (uneven) indentation the directories have always been sent.
// "&", "<" and ">" in the two values are escaped so a name such as "A & B"
// still gives a well-formed call.
QString pingBody(const QString &name, const QString &url);
