// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;
class QWidget;

// Measures how long the interface thread keeps its event loop waiting: a
// short timer notes how late it runs, and the longest gap is the longest
// time the window could not answer the user. Off unless the environment
// variable QUILLMERE_EVENT_LOOP_PROBE is set (benchmarks set it); then every
// new longest gap above a frame goes to standard error, and so does the
// moment the window is first painted.
class EventLoopProbe : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EventLoopProbe)
public:
    static constexpr const char *EnvironmentVariable = "QUILLMERE_EVENT_LOOP_PROBE";

    // Starts a probe on window when the environment asks for one.
    static EventLoopProbe *startIfAsked(QWidget *window);

    explicit EventLoopProbe(QWidget *window);

    // The longest time between two turns of the event loop since the last reset.
    qint64 longestGapMs() const { return m_longestGapMs; }
    void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();

    QTimer *m_timer = nullptr;
    QElapsedTimer m_clock;
    qint64 m_lastTickMs = 0;
    qint64 m_longestGapMs = 0;
    bool m_report = false;
    bool m_shown = false;
};
