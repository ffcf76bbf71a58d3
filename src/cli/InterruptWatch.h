// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a signal from the event loop, so a run that
// is stopped can still say what it received. The handler only writes a byte
// to a socket pair, the one thing it may safely do; the event loop reads it.
// Later signals are collapsed into the first until restoreDefault(), so a
// second Ctrl-C never cuts a report being written. One watch at a time.
class InterruptWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InterruptWatch)
public:
    explicit InterruptWatch(QObject *parent = nullptr);
    // Puts back the dispositions found.
    ~InterruptWatch() override;

    // False when the socket pair or the handlers could not be set up; the
    // signals then keep their default effect.
    bool isWatching() const { return m_notifier != nullptr; }

    // Once the report is out, a further signal ends the program as usual.
    void restoreDefault();

    // The exit status a shell gives a program the signal ended: 128 + number.
    static int exitStatusFor(int signalNumber) { return 128 + signalNumber; }

signals:
    // Once, for the first SIGINT or SIGTERM.
    void interrupted(int signalNumber);

private:
    void onReadable();

    int m_readEnd = -1;
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_oldInterrupt = {};
    struct sigaction m_oldTerminate = {};
    bool m_installed = false;
    bool m_told = false;
};
