#pragma once

#include <QString>
#include <QStringList>

// The text form of the submission log, shared by Save Log and Copy Log:
// "Quillmere log file", an empty line, then one line per row, oldest first,
// every line ended by CR LF. The caller leaves out the link rows.
QString submissionLogText(const QStringList &rowTextsOldestFirst);
