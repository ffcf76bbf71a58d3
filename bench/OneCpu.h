// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keeps a benchmark, and every process it starts, on one CPU.
//
// On a machine of a few cores an exchange between two processes on
// different CPUs costs three to four times one on a single CPU (each side
// wakes the other through an inter-processor interrupt, and a sleeping core
// takes its time to answer), and the scheduler moves them between the two
// cases from run to run. Pinned, the anchor and the program measured pay
// the same for every hand-over, and the ratio says what the program adds.
//
// The mask is set on the calling thread before any other starts, so every
// thread made later, and every child process started (nginx, the programs
// measured), inherits it.

#include <sched.h>

#include <cstdlib>

namespace OneCpu {

// Pins to cpu when it is one the process may use, else to the highest
// numbered one it may use (the first one often takes the machine's
// interrupts). Returns the CPU pinned to, -1 when that failed.
inline int pin(int cpu = -1)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return -1;
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &allowed)) {
        cpu = -1;
        for (int i = CPU_SETSIZE - 1; i >= 0 && cpu < 0; --i) {
            if (CPU_ISSET(i, &allowed))
                cpu = i;
        }
    }
    if (cpu < 0)
        return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}

// The CPU asked for with QUILLMERE_BENCH_CPU, -1 when none is.
inline int requested()
{
    const char *value = std::getenv("QUILLMERE_BENCH_CPU");
    if (!value || !*value)
        return -1;
    char *end = nullptr;
    const long cpu = std::strtol(value, &end, 10);
    return *end == '\0' && cpu >= 0 && cpu < CPU_SETSIZE ? int(cpu) : -1;
}

} // namespace OneCpu
