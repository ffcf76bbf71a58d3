#pragma once

#include <QString>

// "manually" for the manual submission mode, "automatically" for every other value.
QString GetAdjective(const QString &mode);
