// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/InterruptWatch.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the handler, which may touch nothing but plain values.
volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: a flood of signals fills the pair and the rest are
    // dropped, which is right, since only the first counts.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

bool setNonBlockingCloseOnExec(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0
        && ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

InterruptWatch::InterruptWatch(QObject *parent)
    : QObject(parent)
{
    int ends[2];
    if (g_writeEnd >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return;
    if (!setNonBlockingCloseOnExec(ends[0]) || !setNonBlockingCloseOnExec(ends[1])) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    m_readEnd = ends[0];
    g_writeEnd = ends[1];

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Writes to standard output in progress carry on instead of failing with
    // EINTR halfway through a line.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGINT, &action, &m_oldInterrupt) != 0) {
        ::close(m_readEnd);
        ::close(g_writeEnd);
        m_readEnd = g_writeEnd = -1;
        return;
    }
    if (::sigaction(SIGTERM, &action, &m_oldTerminate) != 0) {
        ::sigaction(SIGINT, &m_oldInterrupt, nullptr);
        ::close(m_readEnd);
        ::close(g_writeEnd);
        m_readEnd = g_writeEnd = -1;
        return;
    }
    m_installed = true;
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptWatch::onReadable);
}

InterruptWatch::~InterruptWatch()
{
    restoreDefault();
    delete m_notifier;
    if (m_readEnd >= 0) {
        ::close(m_readEnd);
        const int writeEnd = g_writeEnd;
        g_writeEnd = -1;
        ::close(writeEnd);
    }
}

void InterruptWatch::restoreDefault()
{
    if (!m_installed)
        return;
    m_installed = false;
    ::sigaction(SIGINT, &m_oldInterrupt, nullptr);
    ::sigaction(SIGTERM, &m_oldTerminate, nullptr);
}

void InterruptWatch::onReadable()
{
    unsigned char bytes[64];
    ssize_t got = 0;
    int first = 0;
    // Drained whole, so the notifier does not fire again for signals already
    // collapsed into this one.
    while ((got = ::read(m_readEnd, bytes, sizeof bytes)) > 0) {
        if (first == 0)
            first = bytes[0];
    }
    if (first == 0 || m_told)
        return;
    m_told = true;
    emit interrupted(first);
}
