// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The "schema" every command's JSON carries: raised when a key changes its
// meaning or goes away, never when one is added.
constexpr int JsonSchema = 1;

// JSON values appended to a line being built by hand: a line is written for
// every directory or recorded run, and a QJsonObject per line costs more
// than the work it reports. The bytes are those QJsonDocument writes.
void appendJsonString(QByteArray &line, const QString &text);
// null for an empty text.
void appendJsonStringOrNull(QByteArray &line, const QString &text);
void appendJsonNumber(QByteArray &line, double value);
