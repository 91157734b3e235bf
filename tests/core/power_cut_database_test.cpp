// A power cut at every disk step of a profile's life: registration, quiz attempts, progress,
// reading sessions, enrolments, placement answers on the interface's connection; pulls with their
// cursors, accepted ids marked synced and staff decisions on the synchronisation's own
// connection; the profile closed (its journal folded into the file) and opened again.
//
// For each cut, the disk the cut leaves (only what was flushed; or that and one torn write; or
// everything written in order with the last write torn) must pass SQLite's integrity check as it
// is, open without being taken for damage, and hold exactly the state left by one of the saves:
// the last one that had returned, or the one under way. So no saved record is lost or doubled, no
// save is half there, and no synced flag or cursor is ahead of or behind what it stands for.
//
// QUILLORA_POWER_CUTS sets how many cut points are checked: a sample spread over the run by
// default, "all" for every one (run by hand).

#include "data/database.h"
#include "data/learning_repository.h"
#include "data/placement_store.h"
#include "support/power_cut_ledger.h"
#include "support/power_cut_vfs.h"
#include "support/temp_dir.h"
#include "support/wire_samples.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

using namespace quillora;
using quillora::testing::PowerCutLedger;
using quillora::testing::PowerCutVfs;
using quillora::testing::TempDir;
namespace s = quillora::test::samples;
namespace fs = std::filesystem;

namespace {

constexpr const char* kDbFile = "learning.db";
constexpr const char* kLearner = "L-1";

// Every row of every table, with the schema and the version: two databases with the same text
// hold the same data.
std::string stateOf(sqlite::Connection& db)
{
    std::ostringstream out;
    out << "user_version " << db.queryInt("PRAGMA user_version").value_or(-1) << '\n';
    std::vector<std::string> tables;
    {
        sqlite::Statement st = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (st.step())
            tables.push_back(st.text(0));
    }
    tables.insert(tables.begin(), "sqlite_master");
    for (const std::string& table : tables) {
        sqlite3_stmt* raw = nullptr;
        const std::string sql = "SELECT * FROM \"" + table + "\"";
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.handle()));
        std::vector<std::string> rows;
        while (sqlite3_step(raw) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                row += sqlite3_column_type(raw, c) == SQLITE_NULL ? std::string("NULL") : "'" + std::string(text) + "'";
                row += '|';
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(raw);
        std::sort(rows.begin(), rows.end());
        out << "[" << table << "] " << rows.size() << '\n';
        for (const std::string& row : rows)
            out << row << '\n';
    }
    return out.str();
}

std::size_t rowsIn(const std::string& state)
{
    return static_cast<std::size_t>(std::count(state.begin(), state.end(), '\n'));
}

std::string integrityOf(const std::string& path)
{
    sqlite::Connection db(path);
    std::string verdict;
    sqlite::Statement st = db.prepare("PRAGMA integrity_check");
    while (st.step())
        verdict += st.text(0) + ";";
    return verdict;
}

Course courseWithLessons(const std::string& id, std::int64_t version)
{
    Json json = s::course(id, version);
    for (int l = 2; l <= 6; ++l)
        json["lessons"].push_back(Json{{"id", id + "-l" + std::to_string(l)},
                                       {"title", s::text("Leçon")},
                                       {"body", s::text("<p>" + std::string(1800, static_cast<char>('a' + l)) + "</p>")},
                                       {"imageRefs", Json::array()}});
    return Course::fromJson(json);
}

PlacementSectionData placementSection(const std::string& courseId)
{
    PlacementSectionData section{courseId, "Module " + courseId, {}};
    for (int i = 1; i <= 5; ++i)
        section.questions.push_back({courseId + "-q" + std::to_string(i), "?", {{"a", "A"}, {"b", "B"}}, "a"});
    return section;
}

// The profile as the application holds it: the interface's connection and repository, and the
// synchronisation worker's own connection and repository over the same file.
class Profile {
public:
    Profile(const fs::path& dataDir, const Clock& clock) : dataDir_(dataDir), clock_(clock) {}

    void open()
    {
        ui_ = std::make_unique<Side>(openAppDatabase(dataDir_.string(), kDbFile), clock_);
        worker_ = std::make_unique<Side>(openDatabaseAtCurrentVersion((dataDir_ / kDbFile).string()), clock_);
    }
    void close()
    {
        worker_.reset();
        ui_.reset();
    }
    bool isOpen() const { return ui_ != nullptr; }
    LearningRepository& ui() { return ui_->repository; }
    LearningRepository& worker() { return worker_->repository; }

private:
    struct Side {
        Side(sqlite::Connection c, const Clock& clock) : db(std::move(c)), repository(db, clock) {}
        sqlite::Connection db;
        LearningRepository repository;
    };
    fs::path dataDir_;
    const Clock& clock_;
    std::unique_ptr<Side> ui_;
    std::unique_ptr<Side> worker_;
};

// One repository call: each is all or nothing, so the disk must hold the state before or after it.
struct Step {
    std::string name;
    std::function<void(Profile&)> run;
};

// The profile's life, in the order a learner and the synchronisation would live it.
std::vector<Step> profileLife(ManualClock& clock)
{
    std::vector<Step> steps;
    steps.push_back({"open a new profile", [](Profile& p) { p.open(); }});
    steps.push_back({"register", [](Profile& p) { p.ui().saveLearner(Learner::fromJson(s::learner(kLearner, false))); }});
    steps.push_back({"restore the history from the server", [](Profile& p) {
                         Attempt earlier = Attempt::fromJson(s::attempt("a-old", kLearner, "q-old"));
                         earlier.synced = true;
                         p.worker().restoreFromServer({"c-0"}, {earlier, Attempt::fromJson(s::attempt("a-old-2", kLearner, "q-old"))},
                                                      {Enrollment::fromJson(s::enrollment(kLearner, "c-old"))},
                                                      Learner::fromJson(s::learner(kLearner, true)),
                                                      {Progress{"p-old", kLearner, "c-old", {"c-old-l1"}, 50, "2024-01-01T00:00:00.000Z", true}});
                     }});
    for (int r = 0; r < 4; ++r) {
        const std::string n = std::to_string(r);
        const std::string course = "c-" + n;
        steps.push_back({"pull reference lists " + n, [r, n](Profile& p) {
                             p.worker().upsertReference({Administration::fromJson(s::administration("adm-" + n, r + 1))},
                                                        {Region::fromJson(s::region("reg-" + n, r + 1))});
                         }});
        steps.push_back({"move the reference cursor " + n, [r](Profile& p) { p.worker().setCursor("adminSince", r + 1); }});
        steps.push_back({"pull course " + course, [r, course](Profile& p) { p.worker().upsertCourses({courseWithLessons(course, r + 1)}); }});
        steps.push_back({"move the content cursor " + n, [r](Profile& p) { p.worker().setCursor("contentSince", r + 1); }});
        steps.push_back({"pull resources " + n, [r, n, course](Profile& p) {
                             p.worker().upsertResources({CourseResource::fromJson(s::resource("r-" + n, course, r + 1))});
                         }});
        if (r > 0)
            steps.push_back({"remove a resource the server deleted " + n, [r](Profile& p) {
                                 (void)p.worker().deleteResources({"r-" + std::to_string(r - 1)});
                             }});
        steps.push_back({"move the resource cursor " + n, [r](Profile& p) { p.worker().setCursor("resourceSince", r + 1); }});
        steps.push_back({"downloaded r-" + n, [n](Profile& p) { p.ui().setResourceLocalPath("r-" + n, "/data/resources/r-" + n + ".pdf"); }});
        steps.push_back({"enrol in " + course, [course](Profile& p) { p.ui().enroll(kLearner, course); }});
        steps.push_back({"attempt " + n, [n](Profile& p) { p.ui().saveAttempt(Attempt::fromJson(s::attempt("a-" + n, kLearner, "q-" + n))); }});
        steps.push_back({"progress " + n, [r](Profile& p) {
                             std::vector<std::string> lessons;
                             for (int l = 0; l <= r; ++l)
                                 lessons.push_back("c-0-l" + std::to_string(l + 1));
                             p.ui().saveProgress(Progress{"p-1", kLearner, "c-0", lessons, 20 * (r + 1), "2024-05-17T09:00:00.000Z", false});
                         }});
        steps.push_back({"session " + n, [n](Profile& p) {
                             Session session;
                             session.id = "s-" + n;
                             session.learnerId = kLearner;
                             session.courseId = "c-0";
                             session.startedAt = "2024-05-17T09:00:00.000Z";
                             session.durationSec = 120;
                             p.ui().saveSession(session);
                         }});
        steps.push_back({"placement answers for " + course, [&clock, course](Profile& p) {
                             PlacementAnswers answers;
                             for (int i = 1; i <= 5; ++i)
                                 answers[course + "-q" + std::to_string(i)] = i <= 3 ? "a" : "b";
                             PlacementStore(p.ui(), clock).submit(answers, kLearner, placementSection(course));
                         }});
        if (r == 2)
            steps.push_back({"withdraw from c-0", [](Profile& p) { p.ui().unenroll(kLearner, "c-0"); }});
        steps.push_back({"mark accepted ids synced " + n, [r](Profile& p) {
                             // The server keeps refusing one record in every other round.
                             std::vector<std::string> accepted;
                             const UnsyncedRecords unsynced = p.worker().getUnsynced();
                             for (const auto& a : unsynced.attempts)
                                 if (r % 2 == 0 || a.id != "a-" + std::to_string(r))
                                     accepted.push_back(a.id);
                             for (const auto& x : unsynced.progress)
                                 accepted.push_back(x.id);
                             for (const auto& x : unsynced.sessions)
                                 accepted.push_back(x.id);
                             for (const auto& x : unsynced.enrollments)
                                 accepted.push_back(x.id);
                             p.worker().markSynced(accepted);
                         }});
        steps.push_back({"staff decisions " + n, [r](Profile& p) {
                             p.worker().saveStaffDecisions({"c-0"}, r == 3 ? std::vector<std::string>{"c-1"}
                                                                           : std::vector<std::string>{});
                         }});
        steps.push_back({"placement answers sent " + n, [course](Profile& p) { p.worker().markPlacementSubmissionSynced(course); }});
        if (r == 1) {
            steps.push_back({"close the profile", [](Profile& p) { p.close(); }});
            steps.push_back({"open the profile again", [](Profile& p) { p.open(); }});
        }
        steps.push_back({"a minute later " + n, [&clock](Profile&) { clock.advance(std::chrono::minutes(1)); }});
    }
    steps.push_back({"close the profile at the end", [](Profile& p) { p.close(); }});
    return steps;
}

// What opening a profile in an empty folder gives: the state before anything was written.
std::string emptyProfileState(const fs::path& scratch)
{
    sqlite::Connection db = openAppDatabase(scratch.string(), kDbFile);
    return stateOf(db);
}

// The cut points to check: all of them, or `wanted` spread evenly with both ends included.
std::vector<std::size_t> cutPoints(std::size_t total)
{
    const char* setting = std::getenv("QUILLORA_POWER_CUTS");
    const std::string value = setting ? setting : "";
    std::vector<std::size_t> cuts;
    if (value == "all") {
        for (std::size_t c = 0; c <= total; ++c)
            cuts.push_back(c);
        return cuts;
    }
    const std::size_t wanted = value.empty() ? 80 : static_cast<std::size_t>(std::max(2, std::atoi(value.c_str())));
    for (std::size_t i = 0; i < wanted; ++i)
        cuts.push_back(i * total / (wanted - 1));
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

} // namespace

TEST(PowerCut, EverySavedRecordSurvivesACutAtAnyDiskStepExactlyOnceAndNothingHalfDone)
{
    TempDir dir;
    const fs::path dataDir = dir.path() / "data";
    fs::create_directories(dataDir);
    ManualClock clock(TimePoint{std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{9}});

    // The run, recorded once; every cut point is then rebuilt from the record, which is exactly
    // the disk a cut there leaves, since nothing after the cut reaches the disk.
    auto vfs = std::make_unique<PowerCutVfs>(dataDir);
    PowerCutLedger ledger(emptyProfileState(dir.path() / "empty"));
    {
        Profile profile(dataDir, clock);
        std::string state;
        for (const Step& step : profileLife(clock)) {
            const std::size_t before = vfs->steps();
            step.run(profile);
            if (profile.isOpen())
                state = stateOf(profile.ui().database());
            ledger.add(step.name, before, vfs->steps(), state);
        }
    }
    const std::size_t total = vfs->steps();
    ASSERT_GT(total, 100u) << "the run hardly wrote anything";

    std::size_t disks = 0, recordsChecked = 0, lost = 0, damaged = 0;
    const std::vector<std::size_t> cuts = cutPoints(total);
    for (const std::size_t cut : cuts) {
        for (const auto unflushed : {PowerCutVfs::Unflushed::lost, PowerCutVfs::Unflushed::lastSectorTorn,
                                     PowerCutVfs::Unflushed::inOrderLastTorn}) {
            const fs::path after = dir.path() / ("after-" + std::to_string(cut) + "-" +
                                                 std::to_string(static_cast<int>(unflushed)));
            fs::create_directories(after);
            vfs->writeDiskAfter(cut, unflushed, after);
            ++disks;
            const std::string where = "cut after disk step " + std::to_string(cut) + " of " +
                                      std::to_string(total) + ", unflushed writes " +
                                      std::to_string(static_cast<int>(unflushed));
            const std::string path = (after / kDbFile).string();
            if (fs::exists(path) && fs::file_size(path) > 0) {
                const std::string integrity = integrityOf(path);
                if (integrity != "ok;") {
                    ++damaged;
                    ADD_FAILURE() << where << ": integrity check says " << integrity;
                    continue;
                }
            }
            std::string state;
            try {
                sqlite::Connection db = openAppDatabase(after.string(), kDbFile);
                state = stateOf(db);
            } catch (const std::exception& e) {
                ++damaged;
                ADD_FAILURE() << where << ": the profile does not open: " << e.what();
                continue;
            }
            if (fs::exists(after / (std::string(kDbFile) + ".damaged"))) {
                ++damaged;
                ADD_FAILURE() << where << ": the file was taken for damage and moved aside";
                continue;
            }
            const auto verdict = ledger.judge(cut, state);
            recordsChecked += rowsIn(state);
            if (!verdict.allowed) {
                std::optional<std::size_t> older;
                for (std::size_t i = 0; i < verdict.promised; ++i)
                    if (ledger.state(i) == state)
                        older = i;
                ++(older ? lost : damaged);
                ADD_FAILURE() << where << ": the database holds "
                              << (older ? "the state after \"" + ledger.name(*older) + "\"" : "a state no save left")
                              << " where \"" << ledger.name(verdict.promised) << "\" had returned";
                continue;
            }
            fs::remove_all(after);
        }
    }
    vfs.reset();
    std::cout << "[ power cut ] database: " << cuts.size() << " of " << total + 1 << " cut points, " << disks
              << " disks checked, " << recordsChecked << " rows compared, " << lost << " lost, " << damaged
              << " damaged\n";
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(damaged, 0u);
}
