// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A short, fixed name for why an exchange of HttpClient failed, for records
// that a program reads rather than a person: code is the code of
// HttpClient::failed. The names are "refused", "name-not-found",
// "connect-timeout", "idle-timeout", "deadline", "reset", "incomplete" and
// "tls"; every other failure, such as an unusable address or a network that
// is down, is "connection-failed".
QString failureReasonName(int code);
