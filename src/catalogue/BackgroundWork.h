// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <utility>

// Runs work on a thread of the global pool and hands its result to done on
// receiver's thread, from the event loop. done is not called once receiver
// is gone; work itself always runs to its end, so it must hold its own
// copies of what it reads and touch nothing of receiver.
template <typename Result, typename Work, typename Done>
void runInBackground(QObject *receiver, Work work, Done done)
{
    auto *watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
        [watcher, done = std::move(done)]() mutable {
            const QFuture<Result> future = watcher->future();
            watcher->deleteLater();
            if (future.resultCount() > 0)
                done(future.result());
        });
    // QThreadPool wants a copyable task; the promise is not.
    auto promise = std::make_shared<QPromise<Result>>();
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->start();
        promise->addResult(work());
        promise->finish();
    });
}
