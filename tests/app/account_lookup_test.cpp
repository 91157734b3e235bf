#include "api/api_client.h"
#include "api/run_blocking.h"
#include "screens/common/account_lookup.h"
#include "support/loopback_server.h"
#include "support/wire_samples.h"
#include "support/state_wait.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using test::LoopbackServer;
using test::Reply;
namespace s = test::samples;

// The registration and restore screens read every answer of the real client on a real server.
TEST(AccountLookup, EachServerAnswerReadsAsOneOutcome)
{
    LoopbackServer server;
    // Every answer but silence is awaited as long as a loaded machine may need; silence meets a
    // short limit, where the machine's speed cannot change the outcome.
    ApiClient api(server.url(), quillora::testing::kAnsweringServerLimit);
    ApiClient impatient(server.url(), std::chrono::milliseconds(300));
    const Json bundle{{"learner", s::learner("SRV-1", true)},
                      {"progress", Json::array()},
                      {"attempts", {s::attempt("a1", "SRV-1")}},
                      {"enrollments", Json::array()},
                      {"approvedCertificates", Json::array()}};
    Json incomplete = bundle;
    incomplete.erase("approvedCertificates");

    const std::pair<Reply, AccountLookup::Status> cases[] = {
        {Reply::json(bundle), AccountLookup::Status::Found},
        {Reply::withStatus(404), AccountLookup::Status::NotFound},
        {Reply::withStatus(409), AccountLookup::Status::Ambiguous},
        {Reply::withStatus(500), AccountLookup::Status::Unreachable},
        {Reply::json(incomplete), AccountLookup::Status::Unreachable},
        {Reply::hang(), AccountLookup::Status::Unreachable},
    };
    for (const auto& [reply, status] : cases) {
        server.on("POST", "/api/learners/restore", reply);
        ApiClient& client = reply.neverAnswer ? impatient : api;
        const AccountLookup lookup = runBlocking(lookUpAccount(client, "1990-03-05", "699000000"));
        EXPECT_EQ(lookup.status, status) << reply.status;
        EXPECT_EQ(lookup.account.has_value(), status == AccountLookup::Status::Found);
    }
    EXPECT_EQ(server.requestsTo("POST", "/api/learners/restore").front().json(),
              (Json{{"phone", "699000000"}, {"birthDate", "1990-03-05"}}));

    // No server at all.
    ApiClient nowhere(QStringLiteral("http://127.0.0.1:9"), std::chrono::milliseconds(300));
    EXPECT_EQ(runBlocking(lookUpAccount(nowhere, "1990-03-05", "699000000")).status,
              AccountLookup::Status::Unreachable);
}

} // namespace
} // namespace quillora
