#include "sync/sync_worker.h"

#include "api/api_client.h"
#include "data/database.h"
#include "data/learning_repository.h"
#include "logging/log_categories.h"
#include "sync/io_resource_files.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>
#include <sqlite3.h>

namespace quillora {

struct SyncWorker::Core {
    explicit Core(const SyncWorkerSettings& settings)
        : db(openDatabaseAtCurrentVersion(settings.databasePath)), repository(db),
          api(settings.serverUrl, settings.limits), files(settings.dataDir, nullptr),
          engine(repository, api, files, settings.tuning)
    {
    }

    sqlite::Connection db;
    LearningRepository repository;
    ApiClient api;
    IoResourceFiles files;
    SyncEngine engine;
};

SyncWorker::SyncWorker(SyncWorkerSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), workerContext_(new QObject)
{
    thread_.setObjectName(QStringLiteral("quillora-sync"));
    workerContext_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, workerContext_, &QObject::deleteLater);
    thread_.start();
}

SyncWorker::~SyncWorker()
{
    stop();
}

QCoro::Task<> SyncWorker::sync()
{
    if (stopped_)
        throw SyncStopped();
    std::shared_ptr<Run> run;
    if (queued_) {
        run = queued_;
    } else if (running_) {
        run = queued_ = std::make_shared<Run>();
    } else {
        run = running_ = std::make_shared<Run>();
        startOnWorker(run);
    }
    QPointer<SyncWorker> self(this);
    while (!run->done && self)
        co_await qCoro(this, &SyncWorker::runEnded);
    if (run->error)
        std::rethrow_exception(run->error);
}

void SyncWorker::startOnWorker(std::shared_ptr<Run> run)
{
    QMetaObject::invokeMethod(
        workerContext_, [this, run] { runOnWorker(run); }, Qt::QueuedConnection);
}

SyncWorker::Core& SyncWorker::core()
{
    if (!core_) {
        core_ = std::make_unique<Core>(settings_);
        {
            std::lock_guard lock(mutex_);
            interruptible_ = core_->db.handle();
        }
        core_->engine.setStopFlag(&stopRequested_);
        core_->engine.setObserver([this](const SyncStepReport& report) {
            const QString step = QString::fromLatin1(syncStepName(report.step));
            const QString summary = QString::fromStdString(report.summary);
            qCInfo(lcSync).noquote() << step << summary;
            QMetaObject::invokeMethod(
                this, [this, step, summary] { emit stepCompleted(step, summary); }, Qt::QueuedConnection);
        });
    }
    return *core_;
}

QCoro::Task<> SyncWorker::runOnWorker(std::shared_ptr<Run> run)
{
    {
        std::lock_guard lock(mutex_);
        active_ = true;
    }
    std::exception_ptr error;
    try {
        if (stopRequested_)
            throw SyncStopped();
        qCDebug(lcSync) << "synchronisation started";
        co_await core().engine.sync();
        qCInfo(lcSync) << "synchronisation done";
    } catch (const SyncStopped&) {
        error = std::current_exception();
        qCInfo(lcSync) << "synchronisation stopped: the profile is closing";
    } catch (const std::exception& e) {
        error = std::current_exception();
        qCWarning(lcSync).noquote() << "synchronisation failed:" << e.what();
    } catch (...) {
        error = std::current_exception();
        qCWarning(lcSync) << "synchronisation failed";
    }
    {
        std::lock_guard lock(mutex_);
        active_ = false;
    }
    idle_.notify_all();
    QMetaObject::invokeMethod(
        this, [this, run, error] { finishRun(run, error); }, Qt::QueuedConnection);
}

void SyncWorker::finishRun(const std::shared_ptr<Run>& run, std::exception_ptr error)
{
    if (run != running_)
        return; // already settled by stop()
    run->done = true;
    run->error = error;
    running_.reset();
    if (queued_) {
        running_ = std::move(queued_);
        startOnWorker(running_);
    }
    emit runEnded();
}

bool SyncWorker::stop(std::chrono::milliseconds bound)
{
    if (stopped_)
        return stoppedInTime_;
    stopped_ = true;
    stopRequested_ = true;
    QMetaObject::invokeMethod(
        workerContext_,
        [this] {
            if (core_)
                core_->api.abortAll();
        },
        Qt::QueuedConnection);
    {
        std::unique_lock lock(mutex_);
        stoppedInTime_ = idle_.wait_for(lock, bound, [this] { return !active_; });
        // Past the bound, the statement under way is abandoned (SQLite rolls its transaction back,
        // and the next run starts that step again), so that closing a profile never waits on a
        // long write. The connection stays open while the lock is held.
        if (!stoppedInTime_ && interruptible_)
            sqlite3_interrupt(interruptible_);
    }
    // Released on its own thread, once the interrupted statement has returned.
    QMetaObject::invokeMethod(
        workerContext_,
        [this] {
            {
                std::lock_guard lock(mutex_);
                interruptible_ = nullptr;
            }
            core_.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // Joining the thread is what makes the worker's own resumes safe: a coroutine of the worker
    // that resumes after a co_await (runOnWorker, the step observer) touches this object's members
    // without a guard, so this object must outlive the thread. After the interruption above, the
    // thread ends as soon as the statement returns.
    thread_.wait();
    settleWaiting();
    return stoppedInTime_;
}

void SyncWorker::settleWaiting()
{
    for (auto* run : {&running_, &queued_}) {
        if (*run && !(*run)->done) {
            (*run)->done = true;
            (*run)->error = std::make_exception_ptr(SyncStopped());
        }
        run->reset();
    }
    emit runEnded();
}

} // namespace quillora
