/*
 * Removes the old entry first, so a symbolic link is replaced rather than written through.
 */
#include "net/modSaveBuffer.h"

#include "net/Codec.h"

#include <QFile>

void SaveBuffer(const QString &text, const QString &path)
{
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(Codec::encode(text));
}
