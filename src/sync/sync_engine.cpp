/*
 * Runs a profile's synchronisation as a fixed list of member coroutines, one after the other.
 * Pulls read a cursor, ask for what is newer, store it and only then move the cursor, so an
 * interrupted pull is asked for again. Pushes flag records as synced only after the server has
 * answered. Most requests pass through retried(), which grants retries only once the run has
 * reached the server. An exception leaving a step ends the run; placements, community links and a
 * refused restore are caught and reported instead.
 */
#include "sync/sync_engine.h"

#include "api/api_errors.h"
#include "data/learning_repository.h"
#include "data/progress_service.h"
#include "sync/io_resource_files.h"
#include "sync/placement_sync.h"
#include "sync/upload_batches.h"

#include <algorithm>

namespace quillora {
namespace {

// The records must not be empty, since front() is read unconditionally; callers check first. The
// order of the answer does not matter: versions 4, 9, 7 give 9.
template <typename Record> std::int64_t greatestVersion(const std::vector<Record>& records)
{
    std::int64_t greatest = records.front().version;
    for (const Record& r : records)
        greatest = std::max(greatest, r.version);
    return greatest;
}

std::string count(std::size_t n, const char* what)
{
    return std::to_string(n) + " " + what;
}

} // namespace

const char* syncStepName(SyncStep step)
{
    switch (step) {
    case SyncStep::reference:
        return "reference";
    case SyncStep::content:
        return "content";
    case SyncStep::resources:
        return "resources";
    case SyncStep::learner:
        return "learner";
    case SyncStep::history:
        return "history";
    case SyncStep::placements:
        return "placements";
    case SyncStep::community:
        return "community";
    case SyncStep::stats:
        return "stats";
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets compilers
    // warn when a new step has no name here.
    return "?";
}

// The repository, client and files are held by reference and must outlive the engine.
SyncEngine::SyncEngine(LearningRepository& repository, ApiClient& api, IoResourceFiles& files, SyncTuning tuning)
    : repository_(repository), api_(api), files_(files), tuning_(std::move(tuning))
{
}

template <typename T, typename Attempt>
QCoro::Task<T> SyncEngine::retried(Attempt attempt, std::function<void(const std::exception_ptr&)> beforeRetry)
{
    // Chosen anew for each request. Until one has succeeded the policy has no delays, so
    // withRetries rethrows the first failure and beforeRetry is never called.
    const RetryPolicy policy = reachedServer_ ? tuning_.retries : RetryPolicy::none();
    T result = co_await withRetries<T>(std::move(attempt), policy, [this] { return stopRequested(); },
                                       std::move(beforeRetry));
    // Reached only on success; a failed request leaves the flag as it was.
    reachedServer_ = true;
    co_return result;
}

QCoro::Task<SyncResult> SyncEngine::sync()
{
    using Step = QCoro::Task<> (SyncEngine::*)();
    // The order matters. pushLearner may move the local records to another id, so the steps that
    // send or restore the learner's data come after it and read the learner afresh. History is
    // restored before pushStats, which recomputes the progress records from what is then stored.
    static constexpr Step steps[] = {
        &SyncEngine::pullReference,          &SyncEngine::pullContent,
        &SyncEngine::pullResources,          &SyncEngine::pushLearner,
        &SyncEngine::restoreHistoryIfNeeded, &SyncEngine::pushPlacements,
        &SyncEngine::pullCommunityLinks,     &SyncEngine::pushStats,
    };
    // Reset for each run, so that an engine used twice does not carry over the earlier run's
    // connection.
    reachedServer_ = false;
    for (Step step : steps) {
        if (stopRequested())
            throw SyncStopped();
        co_await (this->*step)();
    }
    // Skipped when a step throws or the run is stopped, so a partial run is not recorded as
    // successful.
    repository_.recordSuccessfulSync();
    co_return SyncResult{};
}

void SyncEngine::report(SyncStep step, std::string summary)
{
    if (observer_)
        observer_(SyncStepReport{step, std::move(summary)});
}

// deleteFile throws when it cannot delete, which ends the calling step before its cursor moves.
void SyncEngine::deleteFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        files_.deleteFile(path);
}

QCoro::Task<> SyncEngine::pullReference()
{
    // One request serves two lists, each with its own cursor, because their versions advance
    // separately.
    const std::int64_t adminSince = repository_.getCursor("adminSince");
    const std::int64_t regionSince = repository_.getCursor("regionSince");
    const ReferenceLists lists =
        co_await retried<ReferenceLists>([&] { return api_.getReference(adminSince, regionSince); });
    // Stored before the cursors move: if this throws, the next run asks for the same records
    // again.
    repository_.upsertReference(lists.administrations, lists.regions);
    // An empty list has no greatest version, and its cursor stays where it was.
    if (!lists.administrations.empty())
        repository_.setCursor("adminSince", greatestVersion(lists.administrations));
    if (!lists.regions.empty())
        repository_.setCursor("regionSince", greatestVersion(lists.regions));
    report(SyncStep::reference, count(lists.administrations.size(), "administrations") + ", " +
                                    count(lists.regions.size(), "regions") + " received");
}

QCoro::Task<> SyncEngine::pullContent()
{
    const std::int64_t since = repository_.getCursor("contentSince");
    const std::vector<Course> courses = co_await retried<std::vector<Course>>([&] { return api_.getContent(since); });
    // The repository returns the paths of downloads that the changed courses leave without an
    // owner; the files themselves are removed here.
    const std::vector<std::string> orphanedFiles = repository_.upsertCourses(courses);
    deleteFiles(orphanedFiles);
    if (!courses.empty())
        repository_.setCursor("contentSince", greatestVersion(courses));
    const auto deleted =
        std::count_if(courses.begin(), courses.end(), [](const Course& c) { return c.deleted; });
    report(SyncStep::content, count(courses.size(), "courses") + " received, " +
                                  count(static_cast<std::size_t>(deleted), "deleted") + ", " +
                                  count(orphanedFiles.size(), "downloaded files removed"));
}

QCoro::Task<> SyncEngine::pullResources()
{
    const std::int64_t since = repository_.getCursor("resourceSince");
    const std::vector<CourseResource> resources =
        co_await retried<std::vector<CourseResource>>([&] { return api_.getResources(since); });
    // Leaving here also keeps the empty list away from greatestVersion below.
    if (resources.empty()) {
        report(SyncStep::resources, "nothing new");
        co_return;
    }
    std::vector<CourseResource> kept;
    std::vector<std::string> deletedIds;
    // Deletions arrive in the same list as changes, marked by a flag, and are split off because
    // the repository handles them through separate calls.
    for (const CourseResource& r : resources) {
        if (r.deleted)
            deletedIds.push_back(r.id);
        else
            kept.push_back(r);
    }
    if (!kept.empty())
        repository_.upsertResources(kept);
    std::size_t removedFiles = 0;
    if (!deletedIds.empty()) {
        const std::vector<std::string> paths = repository_.deleteResources(deletedIds);
        deleteFiles(paths);
        removedFiles = paths.size();
    }
    // Taken over the whole answer, deletions included: a kept resource at version 5 and a deleted
    // one at 8 move the cursor to 8.
    repository_.setCursor("resourceSince", greatestVersion(resources));
    report(SyncStep::resources, count(kept.size(), "resources stored") + ", " +
                                    count(deletedIds.size(), "deleted") + ", " +
                                    count(removedFiles, "downloaded files removed"));
}

QCoro::Task<std::optional<UpsertedLearner>> pushLearnerNow(LearningRepository& repository, ApiClient& api)
{
    const std::optional<Learner> learner = repository.getCurrentLearner();
    if (!learner)
        co_return std::nullopt;
    if (learner->synced)
        co_return UpsertedLearner{learner->id, false};
    const UpsertedLearner upserted = co_await api.upsertLearner(*learner);
    // The id is changed before the learner is marked synced. If the move throws, the learner still
    // counts as unsent and the next run repeats the upsert.
    if (upserted.id != learner->id)
        repository.setLearnerId(learner->id, upserted.id);
    repository.markLearnerSynced();
    co_return upserted;
}

QCoro::Task<> SyncEngine::pushLearner()
{
    // Read before the push, because pushLearnerNow marks the learner as synced and both cases
    // would look the same afterwards.
    const bool wasSynced = [&] {
        const auto learner = repository_.getCurrentLearner();
        return learner && learner->synced;
    }();
    // An upsert keyed by the learner's id: sending it again changes nothing on the server.
    const std::optional<UpsertedLearner> pushed = co_await retried<std::optional<UpsertedLearner>>(
        [&] { return pushLearnerNow(repository_, api_); });
    if (!pushed)
        report(SyncStep::learner, "no learner on this profile");
    else if (wasSynced)
        report(SyncStep::learner, "already on the server, nothing sent");
    else
        report(SyncStep::learner, "sent; server id " + pushed->id + (pushed->merged ? " (merged)" : ""));
}

QCoro::Task<> SyncEngine::restoreHistoryIfNeeded()
{
    const std::optional<Learner> learner = repository_.getCurrentLearner();
    // The birth date is what the lookup is made with, so without one there is nothing to ask; the
    // phone number is passed along as it stands.
    if (!learner || !learner->birthDate || learner->birthDate->empty()) {
        report(SyncStep::history, "skipped: no learner with a birth date");
        co_return;
    }
    // Restoring is for a device without history only, so server records are not written over work
    // done here.
    if (!repository_.hasNoLocalHistory()) {
        report(SyncStep::history, "skipped: this device already holds history");
        co_return;
    }
    try {
        // A lookup: asking again changes nothing on the server.
        const std::optional<RestoredAccount> account = co_await retried<std::optional<RestoredAccount>>(
            [&] { return api_.restoreLearner(*learner->birthDate, learner->phone); });
        if (!account) {
            report(SyncStep::history, "the server holds no history for this learner");
            co_return;
        }
        repository_.restoreFromServer(account->approvedCertificates, account->attempts, account->enrollments,
                                      account->learner, account->progress);
        // Uses the id from the restored account rather than the learner read at the start. A
        // failure in there is swallowed, so the restored history stands without the advice.
        co_await recoverPlacementAdvice(repository_, api_, account->learner.id);
        report(SyncStep::history, "restored " + count(account->attempts.size(), "attempts") + ", " +
                                      count(account->progress.size(), "progress records") + ", " +
                                      count(account->enrollments.size(), "enrolments"));
    } catch (const ApiException& e) {
        // Only an ApiException is absorbed, letting the later steps run. Other exceptions, such as
        // a storage error, pass through and end the run.
        report(SyncStep::history, std::string("server refused the restore: ") + e.what());
    }
}

QCoro::Task<> SyncEngine::pushPlacements()
{
    const std::vector<PlacementSubmission> pending = repository_.pendingPlacementSubmissions();
    if (pending.empty()) {
        report(SyncStep::placements, "none pending");
        co_return;
    }
    const std::optional<Learner> learner = repository_.getCurrentLearner();
    if (!learner) {
        report(SyncStep::placements, count(pending.size(), "pending, kept: no learner"));
        co_return;
    }
    // Moves the stored submissions to the current id, which pushLearner may just have changed. The
    // copies in pending were read earlier, but the loop takes only the course and the answers from
    // them.
    repository_.retargetPlacementSubmissions(learner->id);
    std::size_t sent = 0;
    std::string lastError;
    for (const PlacementSubmission& submission : pending) {
        // Breaks instead of throwing so that the summary is still reported; sync() then raises
        // SyncStopped before the next step.
        if (stopRequested())
            break;
        // One refused or lost submission must not hold back the others; it stays pending.
        try {
            // Sent once, without retried(): a failed submission waits for the next run. It is
            // marked only after the call returns, so an error leaves it pending.
            co_await api_.submitPlacement(learner->id, submission.courseId, submission.answers);
            repository_.markPlacementSubmissionSynced(submission.courseId);
            ++sent;
        } catch (const std::exception& e) {
            lastError = e.what();
        }
    }
    // Whatever was not sent counts as kept, including submissions never tried because of a stop: 5
    // pending with 3 sent gives "3 sent, 2 kept pending".
    std::string summary = count(sent, "sent") + ", " + count(pending.size() - sent, "kept pending");
    if (!lastError.empty())
        summary += " (" + lastError + ")";
    report(SyncStep::placements, summary);
}

QCoro::Task<> SyncEngine::pullCommunityLinks()
{
    // Best effort: the account screen keeps the links it has.
    try {
        // The settings are written after the answer has arrived, so a failed request leaves both
        // links untouched. It is tried only once.
        const CommunityLinks links = co_await api_.getCommunityLinks();
        repository_.setSetting("community.whatsapp", links.whatsapp);
        repository_.setSetting("community.telegram", links.telegram);
        report(SyncStep::community, "links stored");
    } catch (const std::exception& e) {
        report(SyncStep::community, std::string("kept the stored links: ") + e.what());
    }
}

std::size_t SyncEngine::refreshProgressRecords()
{
    const std::optional<Learner> learner = repository_.getCurrentLearner();
    const CourseList courses = repository_.listCourses();
    if (!learner || !courses)
        return 0;
    return ProgressService(repository_).refreshStoredRecords(*courses, learner->id);
}

QCoro::Task<> SyncEngine::pushStats()
{
    // Content, a restore or another device may have changed a module since its record was written:
    // the server is sent the figure the learner sees.
    const std::size_t refreshed = refreshProgressRecords();
    // Read after the refresh, so the batches carry the recomputed figures.
    UploadBatches batches(repository_.getUnsynced());
    const std::size_t total = batches.remaining();
    if (total == 0) {
        report(SyncStep::stats, "nothing to send");
        co_return;
    }
    // Each batch the server accepts is flagged at once, so that a cut later in the step costs that
    // one batch and no record the server has stored is sent again by the next run.
    std::size_t byteBound = tuning_.batchBytes;
    // Both bounds outlive a single batch: once reduced, they stay reduced for the rest of the
    // step.
    std::size_t countBound = tuning_.batchCount;
    std::size_t accepted = 0;
    std::size_t batchCount = 0;
    StatsUploadResult last;
    while (!batches.done()) {
        // Batches already accepted keep their flags, so stopping here loses none of their work.
        if (stopRequested())
            throw SyncStopped();
        // Rewritten by each attempt, so after retries it holds the size of the last batch sent,
        // which may be smaller than the first.
        std::size_t sent = 0;
        try {
            last = co_await retried<StatsUploadResult>(
                [&] {
                    // Peeked anew on each attempt, so a reduced byte bound takes effect. The
                    // position moves only in advance(), so a retry starts from the same record.
                    UnsyncedRecords batch = batches.peek(byteBound, countBound);
                    sent = batch.total();
                    return api_.uploadStats(std::move(batch.attempts), std::move(batch.enrollments),
                                            std::move(batch.progress), std::move(batch.sessions));
                },
                [&](const std::exception_ptr& failure) {
                    // A line too slow for the batch: the next attempt sends less.
                    try {
                        // Rethrown only to learn its type; the handlers below keep it from leaving
                        // the callback.
                        std::rethrow_exception(failure);
                    } catch (const TimeoutError&) {
                        // With the default tuning, repeated timeouts take the bound from 128 KB to
                        // 64, 32, 16 and then 8 KB, where it stays.
                        byteBound = std::max(tuning_.smallestBatchBytes, byteBound / 2);
                    } catch (...) {
                    }
                });
        } catch (const ApiException& e) {
            // Too large for the server or a proxy in front of it: smaller batches, unless this one
            // is already a single record.
            if (e.statusCode() != 413 || sent <= 1)
                throw;
            // A 413 is not worth retrying to withRetries, so it arrives here at once. The count is
            // halved from what was actually sent: if the byte bound had cut the batch to 40
            // records under a limit of 500, the next holds at most 20, whereas halving the limit
            // to 250 might change nothing.
            byteBound = std::max<std::size_t>(1, byteBound / 2);
            countBound = std::max<std::size_t>(1, sent / 2);
            // Without advance(), the next round peeks at the same records under the smaller
            // bounds.
            continue;
        }
        repository_.markSynced(last.acceptedIds);
        repository_.saveStaffDecisions(last.approvedCertificates, last.staffWithdrawnCourses);
        // Moves past everything sent, not just what was accepted, so the loop ends even if the
        // server leaves records out. Those are not flagged by this answer.
        batches.advance(sent);
        accepted += last.acceptedIds.size();
        ++batchCount;
    }
    report(SyncStep::stats, count(total, "records sent") + " (" + count(refreshed, "progress records recomputed") +
                                ") in " + count(batchCount, "batches") + ", " +
                                count(accepted, "accepted") + ", " +
                                count(last.approvedCertificates.size(), "certificates approved") + ", " +
                                count(last.staffWithdrawnCourses.size(), "staff withdrawals"));
}

} // namespace quillora
