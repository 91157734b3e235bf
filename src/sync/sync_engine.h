#pragma once

#include "api/api_client.h"
#include "sync/retry_policy.h"

#include <qcoro/qcorotask.h>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace quillora {

class IoResourceFiles;
class LearningRepository;

// Returned when every step has run; callers only wait for it.
struct SyncResult {};

enum class SyncStep { reference, content, resources, learner, history, placements, community, stats };

// "reference", "content", … as shown by the command-line companion.
const char* syncStepName(SyncStep step);

// What one step did, in a line for support staff.
struct SyncStepReport {
    SyncStep step;
    std::string summary;
};
using SyncObserver = std::function<void(const SyncStepReport&)>;

// The run was asked to stop (its profile is closing) and did, between two steps.
class SyncStopped : public std::runtime_error {
public:
    SyncStopped() : std::runtime_error("synchronisation stopped: the profile is closing") {}
};

// How a run copes with a weak line.
struct SyncTuning {
    // Requests that may be sent again without harm (pulls, the learner's upsert, upload batches)
    // are retried under this policy once the run has reached the server; none by default. A run
    // that cannot reach the server at all fails at once, its retry left to the scheduler, rather
    // than spinning for minutes.
    RetryPolicy retries = RetryPolicy::none();
    // Bounds of one upload batch. 128 KB take about 5 s on a 200 kbit/s line and stay far below a
    // proxy's usual 1 MB body limit.
    std::size_t batchBytes = 128 * 1024;
    std::size_t batchCount = 500;
    // A batch is never cut below this when the line or the server pushes it down.
    std::size_t smallestBatchBytes = 8 * 1024;
};

// One complete exchange between a profile's database and the server, in eight steps. Every step
// stores what it received as it goes, so a run that fails half-way keeps the earlier steps' work
// and the next run starts again from the stored cursors and unsynced flags.
class SyncEngine {
public:
    SyncEngine(LearningRepository& repository, ApiClient& api, IoResourceFiles& files, SyncTuning tuning = {});

    QCoro::Task<SyncResult> sync();

    void setObserver(SyncObserver observer) { observer_ = std::move(observer); }
    // Checked before each step; when set, the run ends with SyncStopped.
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

private:
    QCoro::Task<> pullReference();
    QCoro::Task<> pullContent();
    QCoro::Task<> pullResources();
    QCoro::Task<> pushLearner();
    QCoro::Task<> restoreHistoryIfNeeded();
    QCoro::Task<> pushPlacements();
    QCoro::Task<> pullCommunityLinks();
    QCoro::Task<> pushStats();
    // Rewrites the progress records whose figure is no longer the one the screens show.
    std::size_t refreshProgressRecords();

    bool stopRequested() const { return stop_ && stop_->load(); }
    template <typename T, typename Attempt>
    QCoro::Task<T> retried(Attempt attempt, std::function<void(const std::exception_ptr&)> beforeRetry = {});
    void report(SyncStep step, std::string summary);
    void deleteFiles(const std::vector<std::string>& paths);

    LearningRepository& repository_;
    ApiClient& api_;
    IoResourceFiles& files_;
    SyncTuning tuning_;
    SyncObserver observer_;
    const std::atomic<bool>* stop_ = nullptr;
    // A request of this run has been answered: the line was up, so a failure now is worth a retry.
    bool reachedServer_ = false;
};

// Sends the current learner unless the server already has it. Returns the server's id and merged
// flag (merged false and no request when already synced), or none when there is no learner.
// When the server keeps the learner under another id, every local record moves to that id.
QCoro::Task<std::optional<UpsertedLearner>> pushLearnerNow(LearningRepository& repository, ApiClient& api);

} // namespace quillora
