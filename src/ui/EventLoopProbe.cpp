// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/EventLoopProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
// The timer's own period: a gap is measured to within this.
constexpr int kTickMs = 5;
// Gaps up to a frame at 60 Hz go unreported: the user cannot see them.
constexpr qint64 kReportAboveMs = 16;
} // namespace

EventLoopProbe *EventLoopProbe::startIfAsked(QWidget *window)
{
    if (qEnvironmentVariableIsEmpty(EnvironmentVariable))
        return nullptr;
    auto *probe = new EventLoopProbe(window);
    probe->m_report = true;
    return probe;
}

EventLoopProbe::EventLoopProbe(QWidget *window)
    : QObject(window)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("eventLoopProbe"));
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &EventLoopProbe::tick);
    m_clock.start();
    m_timer->start();
    window->installEventFilter(this);
}

void EventLoopProbe::reset()
{
    m_lastTickMs = m_clock.elapsed();
    m_longestGapMs = 0;
}

bool EventLoopProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_shown) {
        m_shown = true;
        if (m_report) {
            std::fprintf(stderr, "quillmere: window shown\n");
            std::fflush(stderr);
        }
    }
    return QObject::eventFilter(watched, event);
}

void EventLoopProbe::tick()
{
    const qint64 now = m_clock.elapsed();
    const qint64 gap = now - m_lastTickMs;
    m_lastTickMs = now;
    if (gap <= m_longestGapMs)
        return;
    m_longestGapMs = gap;
    if (m_report && gap > kReportAboveMs) {
        std::fprintf(stderr, "quillmere: event loop late, longest gap %lld ms\n",
            static_cast<long long>(gap));
        std::fflush(stderr);
    }
}
