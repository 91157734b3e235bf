/*
 * Checks how placement advice kept on the device and advice held by the fake server are
 * reconciled. Tests leave local advice through a PlacementStore, set the server's answer, run a
 * recovery or global-placement coroutine to its end, then read the store, the raw setting or the
 * server's request log. The store and the coroutines share the fixture's repo, so the store sees
 * what a recovery wrote.
 */
#include "sync/placement_sync.h"

#include "data/placement_store.h"
#include "sync_fixture.h"

#include <gtest/gtest.h>

using namespace quillora;
using namespace quillora::test;
namespace s = quillora::test::samples;

namespace {

Json module(const std::string& courseId, const std::string& recommendation, Json title = s::text("Titre"))
{
    return Json{
        {"courseId", courseId}, {"sectionTitle", std::move(title)}, {"recommendation", recommendation}};
}

class PlacementSyncTest : public SyncTest {
protected:
    PlacementStore store{repo};

    // Calls for different courses add up: after c1 and c2 the store lists two entries.
    void placeLocally(const std::string& courseId)
    {
        PlacementSectionData section{courseId, "Module", {}};
        store.submit({}, "L-1", section);
    }
};

} // namespace

TEST_F(PlacementSyncTest, TheServersAdviceReplacesTheDevicesUnlessItHoldsNoModule)
{
    placeLocally("c1");
    placeLocally("c2");

    // An empty module list counts as no advice, so both local entries must survive it.
    server.setPlacementAdvice("L-1", Json{{"modules", Json::array()}});
    runBlocking(recoverPlacementAdvice(repo, api, "L-1"));
    EXPECT_EQ(store.localAdvice().size(), 2u);

    // One module replaces both local entries instead of joining them, so the size goes from 2 to
    // 1. Its title is a bare string, which must be read as well as the language text module()
    // gives by default.
    server.setPlacementAdvice("L-1", Json{{"submittedAt", "2024-02-01T10:00:00.000Z"},
                                          {"modules", {module("c3", "passage-c5", "Titre brut")}}});
    runBlocking(recoverPlacementAdvice(repo, api, "L-1"));
    const auto advice = store.localAdvice();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].courseId, "c3");
    EXPECT_EQ(advice[0].sectionTitle, PlacementText("Titre brut"));
    EXPECT_EQ(advice[0].recommendation, "passage-c5");
}

TEST_F(PlacementSyncTest, AnyFailureToGetAdviceKeepsTheStoredOne)
{
    placeLocally("c1");
    // The raw setting is compared, so even a rewrite that still parses would be noticed.
    const auto before = repo.getSetting(kPlacementAdviceSetting);
    // Two error statuses, JSON that ends after its opening brace, and well-formed JSON whose
    // courseId is a number instead of a string.
    const Reply failures[] = {Reply::withStatus(404), Reply::withStatus(500),
                              Reply::bytes("{", "application/json"),
                              Reply::json({{"modules", {{{"courseId", 3}}}}})};
    for (const Reply& reply : failures) {
        server.http().on("GET", "/api/placement/*", reply);
        EXPECT_NO_THROW(runBlocking(recoverPlacementAdvice(repo, api, "L-1"))) << reply.body;
        EXPECT_EQ(repo.getSetting(kPlacementAdviceSetting), before) << reply.body;
    }
    // Nor does a server that cannot be reached.
    ApiClient unreachable(QStringLiteral("http://127.0.0.1:9"));
    EXPECT_NO_THROW(runBlocking(recoverPlacementAdvice(repo, unreachable, "L-1")));
    EXPECT_EQ(repo.getSetting(kPlacementAdviceSetting), before);
}

TEST_F(PlacementSyncTest, GlobalPlacementAsksTheServerOnlyWhenTheDeviceCannotTell)
{
    repo.upsertCourses({course("c1"), course("c2")});
    const Learner learner = Learner::fromJson(s::learner("L-1"));

    // Without a learner or without an api there is nobody to ask about or nobody to ask: the
    // answer is false and no request leaves.
    EXPECT_FALSE(runBlocking(globalPlacementDoneWithServer(repo, std::nullopt, &api)));
    EXPECT_FALSE(runBlocking(globalPlacementDoneWithServer(repo, learner, nullptr)));
    EXPECT_TRUE(server.http().requests().empty());

    // The advice names both stored courses, which is what makes the placement global.
    server.setPlacementAdvice("L-1", Json{{"modules", {module("c1", "socle"), module("c2", "passage-c2")}}});
    EXPECT_TRUE(runBlocking(globalPlacementDoneWithServer(repo, learner, &api)));
    EXPECT_EQ(server.http().requestsTo("GET", "/api/placement/L-1").size(), 1u);

    // Known on the device now: no further request.
    EXPECT_TRUE(runBlocking(globalPlacementDoneWithServer(repo, learner, &api)));
    EXPECT_EQ(server.http().requests().size(), 1u);
}

TEST_F(PlacementSyncTest, AdviceForSomeCoursesOnlyDoesNotCountAsGlobalPlacement)
{
    repo.upsertCourses({course("c1"), course("c2")});
    // Only c1 of the two stored courses is covered, so the answer stays false.
    server.setPlacementAdvice("L-1", Json{{"modules", {module("c1", "socle")}}});
    EXPECT_FALSE(runBlocking(globalPlacementDoneWithServer(repo, Learner::fromJson(s::learner("L-1")), &api)));
    // The setting settles the question alone: no api is passed and c2 still has no advice.
    repo.setSetting(kPlacementGlobalDoneSetting, "true");
    EXPECT_TRUE(runBlocking(globalPlacementDoneWithServer(repo, Learner::fromJson(s::learner("L-1")), nullptr)));
}
