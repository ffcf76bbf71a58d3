// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Applies an update reply kept in a file to a scripts folder and ends: the
// child the kill test stops at random points of an update.
#include "catalogue/UpdateFile.h"
#include "text/SingleByteCodec.h"
#include "text/TextFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: apply_update_file REPLY_FILE SCRIPTS_FOLDER\n");
        return 2;
    }
    const QString reply = SingleByteCodec::decode(readFileBytes(arguments.at(1)));
    const UpdateOutcome outcome = updateScripts(reply, arguments.at(2));
    std::printf("%d\n", outcome.writtenCount);
    return outcome.isComplete() ? 0 : 1;
}
