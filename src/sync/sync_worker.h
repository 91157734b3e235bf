#pragma once

#include "api/response_limited_client.h"
#include "sync/sync_engine.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;

namespace quillora {

struct SyncWorkerSettings {
    std::string databasePath; // the open profile's database file
    std::string dataDir;      // holds the shared "resources" folder
    QString serverUrl;
    ExchangeLimits limits = ResponseLimitedClient::defaultLimits();
    // Runs of the application and of the command line retry what a weak line cuts.
    SyncTuning tuning = SyncTuning{RetryPolicy::standard()};
};

// Runs a profile's synchronisations on a thread of its own, with its own database connection and
// its own network access, so that no pull, however large, holds up the thread that asks for it.
// Results come back on the asking thread. Runs never overlap: a request made during a run is
// served by one more run after it, shared by every request made meanwhile (records saved during a
// run are then sent without waiting for the next trigger).
class SyncWorker : public QObject {
    Q_OBJECT
public:
    explicit SyncWorker(SyncWorkerSettings settings, QObject* parent = nullptr);
    // Stops as stop() does.
    ~SyncWorker() override;

    // Completes when the run serving this request has ended; rethrows its error. After stop(), fails
    // with SyncStopped.
    QCoro::Task<> sync();

    bool isRunning() const { return running_ != nullptr; }

    // Asks the run in progress to stop at its next step, ends its requests in flight and waits for
    // it at most `bound`; then releases the database connection and ends the thread. Requests still
    // waiting fail with SyncStopped. Returns false when the run had not ended within `bound`: its
    // current database statement is then interrupted, and the thread ends once it returns.
    bool stop(std::chrono::milliseconds bound = std::chrono::seconds(5));

signals:
    // What a step of the current run did (command-line companion, diagnostics).
    void stepCompleted(const QString& step, const QString& summary);
    // A run has ended; waiting requests check whether it was theirs.
    void runEnded();

private:
    struct Run {
        bool done = false;
        std::exception_ptr error;
    };
    struct Core;

    void startOnWorker(std::shared_ptr<Run> run);
    QCoro::Task<> runOnWorker(std::shared_ptr<Run> run);
    Core& core();
    void finishRun(const std::shared_ptr<Run>& run, std::exception_ptr error);
    void settleWaiting();

    const SyncWorkerSettings settings_;
    QThread thread_;
    QObject* workerContext_; // lives on thread_; owned by it

    // Asking thread only.
    std::shared_ptr<Run> running_;
    std::shared_ptr<Run> queued_;
    bool stopped_ = false;
    bool stoppedInTime_ = true;

    // Worker thread only.
    std::unique_ptr<Core> core_;

    // Shared.
    std::atomic<bool> stopRequested_{false};
    std::mutex mutex_;
    std::condition_variable idle_;
    bool active_ = false;
    // The worker's connection while it is open, so that stop() can interrupt a long statement.
    sqlite3* interruptible_ = nullptr;
};

} // namespace quillora
