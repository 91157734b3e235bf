/*
 * Keeps the scripted and uploaded data in memory and serves it through routes registered on a
 * loopback server. Tests change that data through the setters while the route handlers read it on
 * the server's worker threads, so both sides take the same mutex. Pulls return the records above
 * the version the client names, and learner and statistics uploads are remembered for tests to
 * read back.
 */
#include "support/fake_programme_server.h"

#include <cstdlib>

namespace quillora::test {
namespace {

// The integer value of a query parameter in a request target, 0 when absent.
std::int64_t queryValue(const std::string& target, const std::string& key)
{
    // Compares only right after '?' or '&', so a key never matches inside a longer one. With
    // "?adminSince=3&regionSince=7" and the key "regionSince", the second round matches and atoll
    // reads 7.
    const std::string needle = key + "=";
    std::size_t at = target.find('?');
    while (at != std::string::npos) {
        ++at;
        if (target.compare(at, needle.size(), needle) == 0)
            return std::atoll(target.c_str() + at + needle.size());
        at = target.find('&', at);
    }
    return 0;
}

} // namespace

// The handlers capture this and look at the members on each request, so a setter called later
// takes effect from the next request on. They lock mutex_ themselves, as the loopback server calls
// them without holding its own lock.
FakeProgrammeServer::FakeProgrammeServer(int port, const std::optional<TlsFiles>& tls) : http_(port, tls)
{
    http_.on("GET", "/api/reference", [this](const RecordedRequest& r) {
        std::lock_guard lock(mutex_);
        return Reply::json({{"administrations", since(administrations_, r, "adminSince")},
                            {"regions", since(regions_, r, "regionSince")}});
    });
    http_.on("GET", "/api/content", [this](const RecordedRequest& r) {
        std::lock_guard lock(mutex_);
        return Reply::json({{"courses", since(courses_, r, "since")}});
    });
    http_.on("GET", "/api/resources", [this](const RecordedRequest& r) {
        std::lock_guard lock(mutex_);
        return Reply::json({{"resources", since(resources_, r, "since")}});
    });
    http_.on("GET", "/api/resources/*", [this](const RecordedRequest& r) {
        const std::string prefix = "/api/resources/";
        const std::string suffix = "/file";
        // The path must be longer than prefix and suffix together, which rules out an empty id.
        // For "/api/resources/abc/file" the id is the 3 characters after the first 15.
        if (r.path.size() <= prefix.size() + suffix.size() ||
            r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) != 0)
            return Reply::withStatus(404);
        const std::string id = r.path.substr(prefix.size(), r.path.size() - prefix.size() - suffix.size());
        std::lock_guard lock(mutex_);
        const auto file = files_.find(id);
        return file == files_.end() ? Reply::withStatus(404)
                                    : Reply::bytes(file->second, "application/octet-stream");
    });
    http_.on("POST", "/api/learners", [this](const RecordedRequest& r) {
        Json learner = r.json();
        std::lock_guard lock(mutex_);
        // Compared before the id is overwritten below; afterwards the two would always be equal. A
        // configured id that matches the learner's own does not count as a merge.
        const bool merged = serverLearnerId_.has_value() && *serverLearnerId_ != learner["id"];
        if (serverLearnerId_)
            learner["id"] = *serverLearnerId_;
        // Stored with the id that the reply gives, not the one the client sent.
        learners_.push_back(learner);
        return Reply::json({{"id", learner["id"]}, {"merged", merged}});
    });
    http_.on("POST", "/api/learners/restore", [this](const RecordedRequest&) {
        std::lock_guard lock(mutex_);
        return restoreAccount_ ? Reply::json(*restoreAccount_) : Reply::withStatus(404);
    });
    http_.on("POST", "/api/placement/submit", Reply::json({{"ok", true}}));
    http_.on("GET", "/api/placement/*", [this](const RecordedRequest& r) {
        const std::string learnerId = r.path.substr(std::string("/api/placement/").size());
        std::lock_guard lock(mutex_);
        const auto advice = advice_.find(learnerId);
        return advice == advice_.end() ? Reply::withStatus(404) : Reply::json(advice->second);
    });
    http_.on("GET", "/api/community", [this](const RecordedRequest&) {
        std::lock_guard lock(mutex_);
        return Reply::json(community_);
    });
    http_.on("POST", "/api/stats", [this](const RecordedRequest& r) {
        std::lock_guard lock(mutex_);
        // Checked before the body is parsed, so a refused upload leaves no trace in uploadedIds_.
        // A limit of 0 turns the check off.
        if (statsBodyLimit_ > 0 && r.body.size() > statsBodyLimit_)
            return Reply::withStatus(413, R"({"error":"request entity too large"})");
        const Json body = r.json();
        Json accepted = Json::array();
        // The ids are recorded in this order of kinds, whatever the order in the body. All four
        // arrays must be present, even if empty, because at() throws on a missing key.
        for (const char* kind : {"attempts", "progress", "sessions", "enrollments"})
            for (const Json& record : body.at(kind)) {
                const std::string id = record.at("id").get<std::string>();
                // Noted before the refusal check, so that refused records still show up as
                // uploaded, and again on every retry.
                uploadedIds_.push_back(id);
                if (!refused_.count(id))
                    accepted.push_back(id);
            }
        return Reply::json({{"acceptedIds", accepted},
                            {"approvedCertificates", approved_},
                            {"staffWithdrawnCourses", withdrawn_}});
    });
    http_.on("POST", "/api/certificate", Reply::bytes("%PDF-1.4 certificate", "application/pdf"));
}

// The caller must hold mutex_. The comparison is strict: with a cursor of 5, versions 4, 5 and 6
// yield only 6. A request without the parameter has cursor 0 and gets every record with a positive
// version.
Json FakeProgrammeServer::since(const std::vector<Json>& records, const RecordedRequest& request,
                                const char* key)
{
    const std::int64_t cursor = queryValue(request.target, key);
    Json out = Json::array();
    for (const Json& record : records)
        if (record.at("version").get<std::int64_t>() > cursor)
            out.push_back(record);
    return out;
}

// The caller must hold mutex_. A replaced record keeps its place in the list, and the version is
// taken as given, so a client sees the change only if the new version is above its cursor.
void FakeProgrammeServer::put(std::vector<Json>& records, Json record)
{
    for (Json& existing : records)
        if (existing.at("id") == record.at("id")) {
            existing = std::move(record);
            return;
        }
    records.push_back(std::move(record));
}

void FakeProgrammeServer::putAdministration(Json administration)
{
    std::lock_guard lock(mutex_);
    put(administrations_, std::move(administration));
}

void FakeProgrammeServer::putRegion(Json region)
{
    std::lock_guard lock(mutex_);
    put(regions_, std::move(region));
}

void FakeProgrammeServer::putCourse(Json course)
{
    std::lock_guard lock(mutex_);
    put(courses_, std::move(course));
}

void FakeProgrammeServer::putResource(Json resource, std::string fileBytes)
{
    std::lock_guard lock(mutex_);
    // The id has to be read before the record is moved away on the next line. File and record
    // change under one lock, so a client that sees the record also finds its file.
    files_[resource.at("id").get<std::string>()] = std::move(fileBytes);
    put(resources_, std::move(resource));
}

// Passing nullopt makes later upserts keep the id the client sent.
void FakeProgrammeServer::setServerLearnerId(std::optional<std::string> id)
{
    std::lock_guard lock(mutex_);
    serverLearnerId_ = std::move(id);
}

void FakeProgrammeServer::setRestoreAccount(std::optional<Json> account)
{
    std::lock_guard lock(mutex_);
    restoreAccount_ = std::move(account);
}

void FakeProgrammeServer::setPlacementAdvice(const std::string& learnerId, Json advice)
{
    std::lock_guard lock(mutex_);
    advice_[learnerId] = std::move(advice);
}

void FakeProgrammeServer::setCommunityLinks(Json links)
{
    std::lock_guard lock(mutex_);
    community_ = std::move(links);
}

// Both lists are replaced as a whole and under one lock, so no statistics reply mixes old and new
// decisions.
void FakeProgrammeServer::setStaffDecisions(std::vector<std::string> approved,
                                            std::vector<std::string> withdrawn)
{
    std::lock_guard lock(mutex_);
    approved_ = std::move(approved);
    withdrawn_ = std::move(withdrawn);
}

// Replaces the earlier set rather than adding to it; an empty set accepts everything again.
void FakeProgrammeServer::refuseIds(std::set<std::string> ids)
{
    std::lock_guard lock(mutex_);
    refused_ = std::move(ids);
}

// Returns a copy, so the caller can inspect it while requests go on arriving.
std::vector<Json> FakeProgrammeServer::upsertedLearners() const
{
    std::lock_guard lock(mutex_);
    return learners_;
}

void FakeProgrammeServer::setStatsBodyLimit(std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    statsBodyLimit_ = bytes;
}

std::vector<std::string> FakeProgrammeServer::uploadedIds() const
{
    std::lock_guard lock(mutex_);
    return uploadedIds_;
}

} // namespace quillora::test
