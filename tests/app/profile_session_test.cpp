// Closing a profile and the reads that screens run away from the interface thread.

#include "data/database.h"
#include "session/local_profile_network.h"
#include "session/profile_session.h"
#include "support/temp_dir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace quillora {
namespace {

TEST(ProfileSession, ClosingWaitsForTheBackgroundReadsStillRunning)
{
    testing::TempDir dir;
    ProfileNetworkFactory network = [](LearningRepository& repository, const std::string&) {
        return std::make_unique<LocalProfileNetwork>(repository);
    };
    auto db = std::make_unique<sqlite::Connection>(openAppDatabase(dir.path().string(), "learning.db"));
    auto repository = std::make_unique<LearningRepository>(*db);
    ProfileSession session(OpenedDatabase{std::move(db), std::move(repository), std::nullopt}, network);

    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> readFinished = false;
    session.backgroundReads().start([&, released] {
        started.set_value();
        released.wait();
        readFinished = true;
    });
    started.get_future().wait();

    std::atomic<bool> closed = false;
    std::atomic<bool> readFinishedWhenClosed = false;
    std::thread closer([&] {
        session.close();
        readFinishedWhenClosed = readFinished.load();
        closed = true;
    });
    // A close that does not wait returns at once; one that waits is still waiting. The pass does
    // not depend on this bound: it only gives a faulty close the time to show itself.
    const bool closedAtOnce = QTest::qWaitFor([&] { return closed.load(); }, 500);
    Q_UNUSED(closedAtOnce);
    release.set_value();
    closer.join();
    EXPECT_TRUE(readFinishedWhenClosed);
    EXPECT_FALSE(session.isOpen());
}

} // namespace
} // namespace quillora
