#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace quillora {

// The one way a screen works off the interface thread: `read` runs on the open profile's pool
// of read-only connections (`ScreenServices::backgroundReads`, which closing the profile waits
// for), and `done` receives the finished future back on the interface thread; its `result()`
// gives the value or rethrows what `read` threw. Nothing arrives once `receiver` is gone, so a
// screen closed meanwhile never hears of it. (Synchronisation has its own worker thread, which
// screens never reach; short reads of one page's data stay on the interface thread.)
template <typename Read, typename Done>
void readInBackground(QThreadPool& pool, QObject* receiver, Read read, Done done)
{
    using Result = std::invoke_result_t<Read&>;
    auto promise = std::make_shared<QPromise<Result>>();
    auto* watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->future());
                     });
    watcher->setFuture(promise->future());
    promise->start();
    pool.start([promise, read = std::move(read)]() mutable {
        try {
            promise->addResult(read());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
}

} // namespace quillora
