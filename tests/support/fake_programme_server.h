#pragma once

// A stand-in for the programme server over the loopback server: it keeps reference lists, courses,
// resources and their files, learners and uploaded records, and answers the API the way the real
// server does (incremental pulls by version, learner merges, accepted ids, staff decisions).
// Tests script what they need through its setters, or override a route on http().

#include "support/loopback_server.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora::test {

using Json = nlohmann::ordered_json;

class FakeProgrammeServer {
public:
    explicit FakeProgrammeServer(int port = 0, const std::optional<TlsFiles>& tls = std::nullopt);

    LoopbackServer& http() { return http_; }
    const LoopbackServer& http() const { return http_; }
    QString url() const { return http_.url(); }

    // Records as the server publishes them, each with its own "version". A record with the id of
    // an earlier one replaces it.
    void putAdministration(Json administration);
    void putRegion(Json region);
    void putCourse(Json course);
    void putResource(Json resource, std::string fileBytes = "");

    // Upserted learners get this id instead of their own (a merge with an existing account).
    void setServerLearnerId(std::optional<std::string> id);
    // The answer to a restore; none gives 404.
    void setRestoreAccount(std::optional<Json> account);
    void setPlacementAdvice(const std::string& learnerId, Json advice);
    void setCommunityLinks(Json links);
    void setStaffDecisions(std::vector<std::string> approved, std::vector<std::string> withdrawn);
    // Uploaded records with these ids are not accepted.
    void refuseIds(std::set<std::string> ids);
    // Statistics uploads with a larger body get 413 and are not stored, as behind a proxy's limit.
    void setStatsBodyLimit(std::size_t bytes);

    std::vector<Json> upsertedLearners() const;
    // Every id received in statistics uploads, in order.
    std::vector<std::string> uploadedIds() const;

private:
    static Json since(const std::vector<Json>& records, const RecordedRequest& request, const char* key);
    static void put(std::vector<Json>& records, Json record);

    LoopbackServer http_;
    mutable std::mutex mutex_;
    std::vector<Json> administrations_;
    std::vector<Json> regions_;
    std::vector<Json> courses_;
    std::vector<Json> resources_;
    std::map<std::string, std::string> files_;
    std::optional<std::string> serverLearnerId_;
    std::optional<Json> restoreAccount_;
    std::map<std::string, Json> advice_;
    Json community_ = Json::object();
    std::vector<std::string> approved_;
    std::vector<std::string> withdrawn_;
    std::set<std::string> refused_;
    std::size_t statsBodyLimit_ = 0;
    std::vector<Json> learners_;
    std::vector<std::string> uploadedIds_;
};

} // namespace quillora::test
