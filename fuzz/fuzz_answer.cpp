// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A ping directory's XML-RPC answer read by the XML reader: any bytes, in any
// declared encoding, must give a clear verdict without blowing up, and an
// answer cut anywhere short of its end is no answer.
// Input: the reply's body.
#include "FuzzInput.h"
#include "submit/MethodResponse.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const MethodResponse answer = MethodResponse::read(bytes);
    if (!answer.isMethodResponse) {
        FUZZ_CHECK(!answer.isFault && !answer.hasErrorFlag && !answer.errorFlag);
        FUZZ_CHECK(answer.faultText.isEmpty() && answer.message.isEmpty());
    }
    FUZZ_CHECK(!answer.errorFlag || answer.hasErrorFlag);
    FUZZ_CHECK(!answer.isFault || (!answer.hasErrorFlag && answer.message.isEmpty()));

    // The body as the program holds it reads the same.
    const MethodResponse again = MethodResponse::read(SingleByteCodec::decode(bytes));
    FUZZ_CHECK(again.isMethodResponse == answer.isMethodResponse);
    FUZZ_CHECK(again.errorFlag == answer.errorFlag && again.message == answer.message);

    // A whole answer ends in its root's closing tag, blanks aside: cut there
    // it is no answer any more.
    if (answer.isMethodResponse) {
        qsizetype end = bytes.size();
        while (end > 0
            && (bytes.at(end - 1) == ' ' || bytes.at(end - 1) == '\n' || bytes.at(end - 1) == '\r'
                || bytes.at(end - 1) == '\t'))
            --end;
        if (end > 0 && bytes.at(end - 1) == '>')
            FUZZ_CHECK(!MethodResponse::read(bytes.left(end - 1)).isMethodResponse);
    }
    return 0;
}
