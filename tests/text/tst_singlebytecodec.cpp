// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/SingleByteCodec.h"

#include <QSet>
#include <QStringDecoder>
#include <QtTest>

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
    void encode_unmappable_questionMark()
    {
        QCOMPARE(SingleByteCodec::encode(QStringLiteral("a\u4e2d\u20ac\u00e9")),
            QByteArray("a?\x80\xe9"));
        QCOMPARE(SingleByteCodec::byteOf(QChar(0x20ac)), static_cast<unsigned char>(0x80));
        QCOMPARE(SingleByteCodec::byteOf(QChar(0x4e2d)), static_cast<unsigned char>('?'));
    }
};

QTEST_GUILESS_MAIN(tst_SingleByteCodec)
#include "tst_singlebytecodec.moc"
