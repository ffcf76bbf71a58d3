/*
 * Events run before the sleep, so input arriving during it waits for later event handling.
 */
#include "net/lib_sleep.h"

#include <QCoreApplication>
#include <QThread>

void Pause(int milliseconds)
{
    if (milliseconds == 1)
        milliseconds = 15;
    QCoreApplication::processEvents();
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}
