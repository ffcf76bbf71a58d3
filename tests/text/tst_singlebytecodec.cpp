// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/SingleByteCodec.h"

#include <QSet>
#include <QStringDecoder>
#include <QtTest>

// Checks the codec that turns bytes into text and back, one character per byte, from three sides.
// All 256 byte values must survive a round trip, the decoded text must equal what Qt's own
// windows-1252 decoder gives, and texts of many lengths must come out right wherever a special
// character stands. Characters that have no byte must become a question mark.
class tst_SingleByteCodec : public QObject
{
    Q_OBJECT
private slots:
    void decodeEncode_allBytes_roundTrip()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QString text = SingleByteCodec::decode(all);
        QCOMPARE(text.size(), 256);
        // A set drops duplicates, so 256 entries prove that no two bytes share a character;
        // otherwise encoding could not tell them apart.
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
        QCOMPARE(SingleByteCodec::encode(text), all);
        QCOMPARE(SingleByteCodec::decode(all.constData(), all.size()), text);
    }
    void decode_matchesQtWindows1252()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QStringDecoder qt("windows-1252");
        QCOMPARE(SingleByteCodec::decode(all), QString(qt(all)));
    }
    // Text is corrected a stretch at a time: a character that needs it is
    // found wherever it stands, in any length of text.
    void decodeEncode_specialCharacterAtEveryPlace_asOneByOne()
    {
        // The first two bytes decode to characters far from their own value (0x80 to U+20AC), the
        // last two to the same value, 0x81 among them although it is a control character.
        const QList<QPair<char, QChar>> specials = { { '\x80', QChar(0x20AC) },
            { '\x9f', QChar(0x0178) }, { '\x81', QChar(0x0081) }, { '\xe9', QChar(0x00E9) } };
        for (int size = 1; size <= 40; ++size) {
            for (int at = 0; at < size; ++at) {
                for (const auto &[byte, character] : specials) {
                    QByteArray bytes(size, 'a');
                    bytes[at] = byte;
                    QString text(size, QLatin1Char('a'));
                    text[at] = character;
                    QCOMPARE(SingleByteCodec::decode(bytes), text);
                    QCOMPARE(SingleByteCodec::encode(text), bytes);
                }
                QString outside(size, QLatin1Char('a'));
                outside[at] = QChar(0x4E2D);
                QByteArray question(size, 'a');
                question[at] = '?';
                QCOMPARE(SingleByteCodec::encode(outside), question);
            }
        }
    }
    void encode_unmappable_questionMark()
    {
        // Each character gives one byte, so an unmappable one keeps its place: four characters in,
        // four bytes out.
        QCOMPARE(SingleByteCodec::encode(QStringLiteral("a\u4e2d\u20ac\u00e9")),
            QByteArray("a?\x80\xe9"));
        QCOMPARE(SingleByteCodec::byteOf(QChar(0x20ac)), static_cast<unsigned char>(0x80));
        QCOMPARE(SingleByteCodec::byteOf(QChar(0x4e2d)), static_cast<unsigned char>('?'));
    }
};

QTEST_GUILESS_MAIN(tst_SingleByteCodec)
#include "tst_singlebytecodec.moc"
