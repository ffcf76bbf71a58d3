#pragma once

#include <QString>

// The whole file as single-byte text; empty for a missing, empty or
// unreadable file.
QString BufferFile(const QString &fileName);
