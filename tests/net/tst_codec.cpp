/*
 * Checks the conversion between bytes and text in both directions against Qt's own windows-1252
 * decoder, then the saving and loading of text files that hold such bytes.
 */
#include "net/Codec.h"
#include "net/modSaveBuffer.h"
#include "scripts/modBufferFile.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_Codec : public QObject
{
    Q_OBJECT
private slots:
    void decodeEncode_allBytes_roundTrip()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QString text = Codec::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
        QCOMPARE(Codec::encode(text), all);
    }
    void decode_matchesQtWindows1252()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QStringDecoder qt("windows-1252");
        QCOMPARE(Codec::decode(all), QString(qt(all)));
    }
    void encode_unmappable_questionMark()
    {
        // U+4E2D has no byte in the code page and becomes "?", while the euro sign maps to 0x80
        // and e acute to 0xE9.
        QCOMPARE(Codec::encode(QStringLiteral("a\u4e2d\u20ac\u00e9")), QByteArray("a?\x80\xe9"));
    }
    void saveBufferThenBufferFile_replacesLongerFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.txt");
        // The longer text goes first, so that bytes left behind by the second save would show up
        // in readAll.
        SaveBuffer(QStringLiteral("a much longer first text\r\n"), path);
        SaveBuffer(QStringLiteral("caf\u00e9\r\n"), path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("caf\xe9\r\n"));
        QCOMPARE(BufferFile(path), QStringLiteral("caf\u00e9\r\n"));
        // A file that does not exist reads as empty text.
        QCOMPARE(BufferFile(dir.filePath("missing")), QString());
    }
};

QTEST_GUILESS_MAIN(tst_Codec)
#include "tst_codec.moc"
