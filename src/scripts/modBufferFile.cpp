/*
 * Reads the file in one go and decodes its bytes through Codec.
 */
#include "scripts/modBufferFile.h"

#include "net/Codec.h"

#include <QFile>

QString BufferFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Codec::decode(file.readAll());
}
