// Saves that meet a full disk or a database another process is writing: a clear error, nothing
// already saved is lost, and the next save works once the cause has gone.

#include "data/database.h"
#include "data/learning_repository.h"

#include "support/file_size_limit.h"
#include "support/repository_fixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

using namespace quillora;
using quillora::testing::FileSizeLimit;
using quillora::testing::RepositoryTest;

namespace {

constexpr const char* kLearner = "L-1";

Session session(const std::string& id)
{
    Session s;
    s.id = id;
    s.learnerId = kLearner;
    s.startedAt = "2024-02-01T10:00:00.000Z";
    s.durationSec = 60;
    return s;
}

// Returned as a set, so that comparisons do not depend on the order in which the repository lists
// attempts.
std::set<std::string> attemptIds(LearningRepository& repo)
{
    std::set<std::string> out;
    for (const Attempt& a : repo.listAllAttempts())
        out.insert(a.id);
    return out;
}

class LocalFaults : public RepositoryTest {
protected:
    // The attempts, progress and sessions below all name this learner, who is therefore stored
    // before each test body runs.
    void SetUp() override { repo.saveLearner(learner(kLearner)); }
};

TEST_F(LocalFaults, SavesOnAFullDiskFailWithAnErrorAndLoseNothingSavedBefore)
{
    repo.saveAttempt(attempt("a1", kLearner, "q1"));
    {
        // The limit is tied to this block: "a1" is saved before it and "a3" after it. Moving
        // either save inside would change what the final comparison proves.
        const FileSizeLimit full(0);
        EXPECT_THROW(repo.saveAttempt(attempt("a2", kLearner, "q1")), sqlite::Error);
        EXPECT_THROW(repo.saveProgress(progress("p1", kLearner, "c1", 40)), sqlite::Error);
        EXPECT_THROW(repo.saveSession(session("s1")), sqlite::Error);
    }
    // Space again: the application goes on with the same connection.
    repo.saveAttempt(attempt("a3", kLearner, "q1"));

    // A second connection reads what the file holds, not what the first one may still have in its
    // cache. The failed "a2" must have left no row, while "a1" and "a3" are both there.
    sqlite::Connection reopened(db.path());
    EXPECT_TRUE(isDatabaseHealthy(reopened));
    LearningRepository again(reopened);
    EXPECT_EQ(attemptIds(again), (std::set<std::string>{"a1", "a3"}));
    EXPECT_TRUE(again.listProgress().empty());
    EXPECT_TRUE(again.listSessions().empty());
}

// A child process that opens the file and holds a write transaction until told to let go.
class WritingProcess {
public:
    // Returns only once the child has reported that it holds the write lock, so the caller needs
    // no delay. Two pipes link the processes: "ready" carries one status byte from child to
    // parent, and "release" carries no data, since the parent closing its end is the signal to let
    // go.
    explicit WritingProcess(const std::string& path)
    {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child must drop its own copy of the writing end, or its read on "release" would
            // never see the pipe closed.
            close(release[1]);
            sqlite3* db = nullptr;
            int rc = sqlite3_open(path.c_str(), &db);
            // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The
            // update sets each value to itself, and the rollback later discards even that.
            rc = rc == SQLITE_OK ? sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE kv SET value = value;", nullptr,
                                                nullptr, nullptr)
                                 : rc;
            const char status = rc == SQLITE_OK ? 'y' : 'n';
            (void)!write(ready[1], &status, 1);
            char ignored;
            (void)!read(release[0], &ignored, 1); // returns when the parent closes its end
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            // Leaves without running the exit handlers and static destructors copied from the
            // parent, and without returning into the test code, which would then run twice.
            _exit(0);
        }
        // With this copy closed, a child that dies before reporting makes the read below return 0
        // instead of blocking for ever.
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char status = 'n';
        if (read(ready[0], &status, 1) != 1 || status != 'y')
            throw std::runtime_error("the writing process could not take the lock");
        close(ready[0]);
    }
    ~WritingProcess() { finish(); }

    // Closing the pipe must come before the wait: the child ends only after its read returns, so
    // the reverse order would hang. The reset pid lets the destructor call this again after an
    // explicit finish() with no effect.
    void finish()
    {
        if (pid_ <= 0)
            return;
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

TEST_F(LocalFaults, ASaveWhileAnotherProcessWritesFailsAsBusyAndWorksOnceItHasFinished)
{
    repo.saveAttempt(attempt("a1", kLearner, "q1"));
    // The screens' connection, with a short wait for the other writer.
    sqlite::Connection screens = openDatabaseAtCurrentVersion(db.path(), DatabaseOptions{.busyTimeoutMs = 100});
    LearningRepository screensRepo(screens, clock);

    WritingProcess other(db.path());
    try {
        screensRepo.saveAttempt(attempt("a2", kLearner, "q1"));
        FAIL() << "a save into a file another process is writing must fail";
    } catch (const sqlite::Error& e) {
        // A lock held by another writer must not be reported as damage; the check at the end
        // confirms that no ".damaged" file appeared either.
        EXPECT_FALSE(e.isDamage());
        EXPECT_TRUE(e.primaryCode() == SQLITE_BUSY || e.primaryCode() == SQLITE_LOCKED) << e.what();
    }
    // Reading goes on meanwhile.
    EXPECT_EQ(attemptIds(screensRepo), std::set<std::string>{"a1"});
    // Waits until the child has exited, so its lock is gone before the same attempt is saved
    // again.
    other.finish();

    screensRepo.saveAttempt(attempt("a2", kLearner, "q1"));
    EXPECT_EQ(attemptIds(screensRepo), (std::set<std::string>{"a1", "a2"}));
    EXPECT_FALSE(std::filesystem::exists(db.path() + ".damaged"));
}

} // namespace
