/*
 * Reads and writes the learner, the reference lists, the courses and the key-value settings of one
 * SQLite profile, and supplies the row decoding, local clock text and id chunking that the
 * activity half of the class relies on. The learner and the reference lists live in plain columns,
 * while courses and activity rows hold a JSON text beside a few key columns, so a change of key
 * has to reach both copies. Course reads go through a shared in-memory list that is dropped when
 * this object writes courses or another connection commits. Cursors and the last synchronisation
 * time are ordinary settings with their own text format. Writes that span several statements take
 * effect only when their transaction reaches commit.
 */
#include "data/learning_repository.h"

#include "data/repository_rows.h"
#include "logic/iso_time.h"
#include "models/json_read.h"

#include <algorithm>
#include <charconv>

namespace quillora {

namespace rows {

// Expects the columns in the order id, learner_id, course_id, json, synced, as selectEnrollments
// lists them. The ids and the synced flag are taken from the columns, not from the JSON; only the
// two times and the status come from the JSON.
Enrollment enrollmentFromRow(const sqlite::Statement& st)
{
    const Json json = Json::parse(st.text(3));
    Enrollment e;
    e.id = st.text(0);
    e.learnerId = st.text(1);
    e.courseId = st.text(2);
    e.enrolledAt = json_read::requiredString(json, "Enrollment", "enrolledAt");
    e.unenrolledAt = json_read::optionalString(json, "Enrollment", "unenrolledAt");
    const auto status = json.find("status");
    // An absent status, or any value other than "withdrawn", reads as active.
    e.status = status != json.end() && *status == "withdrawn" ? EnrollmentStatus::withdrawn
                                                              : EnrollmentStatus::active;
    e.synced = st.integer(4) == 1;
    return e;
}

} // namespace rows

// Returns a reference to avoid copying the list, so it is valid only as long as this object is. A
// quiz without attempts gets one shared empty list, which lets callers iterate without a check.
const std::vector<Attempt>& AttemptsByQuiz::of(const std::string& quizId) const
{
    static const std::vector<Attempt> none;
    auto it = byQuiz.find(quizId);
    return it == byQuiz.end() ? none : it->second;
}

LearningRepository::LearningRepository(sqlite::Connection& db, const Clock& clock) : db_(db), clock_(clock) {}

std::string LearningRepository::localNow() const
{
    return formatLocalIso(clock_.now());
}

// Binding starts at parameter 1, so `sql` can hold no other parameter ahead of the marker. The
// marker must be present, since replacing at npos throws std::out_of_range. An empty id list
// prepares nothing and never calls `onStatement`. The callback has to step or run the statement
// itself; here it is only prepared and bound.
void LearningRepository::forEachIdChunk(const std::vector<std::string>& ids, const std::string& sql,
                                        const std::function<void(sqlite::Statement&)>& onStatement)
{
    // At least 1, because a step of zero would keep the loop below from ever advancing.
    const std::size_t limit = static_cast<std::size_t>(std::max(1, db_.maxVariables()));
    const auto marker = sql.find("%IN%");
    for (std::size_t start = 0; start < ids.size(); start += limit) {
        // With a limit of 999 and 2000 ids the chunks hold 999, 999 and 2 ids, so the last
        // statement has fewer placeholders. That is why the SQL is rebuilt from the template on
        // every pass.
        const std::size_t n = std::min(limit, ids.size() - start);
        std::string chunkSql = sql;
        chunkSql.replace(marker, 4, sqlite::placeholders(n));
        sqlite::Statement st = db_.prepare(chunkSql);
        for (std::size_t i = 0; i < n; ++i)
            st.bind(static_cast<int>(i + 1), ids[start + i]);
        onStatement(st);
    }
}

// ---- Learner ----------------------------------------------------------------------------------

std::optional<Learner> LearningRepository::getCurrentLearner()
{
    // LIMIT 1 without an ORDER BY: the table is meant to hold a single learner, and which row
    // comes back is unspecified if there are more.
    sqlite::Statement st =
        db_.prepare("SELECT id, full_name, phone, matricule, administration_id, region_id, "
                    "gender, birth_date, job_title, created_at, synced FROM learner LIMIT 1");
    if (!st.step())
        return std::nullopt;
    Learner l;
    l.id = st.text(0);
    l.fullName = st.text(1);
    l.phone = st.text(2);
    l.matricule = st.text(3);
    l.administrationId = st.text(4);
    l.regionId = st.text(5);
    l.gender = st.optionalText(6);
    l.birthDate = st.optionalText(7);
    l.jobTitle = st.optionalText(8);
    l.createdAt = st.text(9);
    l.synced = st.integer(10) == 1;
    return l;
}

void LearningRepository::saveLearner(const Learner& l)
{
    db_.prepare(
           "INSERT OR REPLACE INTO learner (id, full_name, phone, matricule, administration_id, region_id, "
           "gender, birth_date, job_title, created_at, synced) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, l.id)
        .bind(2, l.fullName)
        .bind(3, l.phone)
        .bind(4, l.matricule)
        .bind(5, l.administrationId)
        .bind(6, l.regionId)
        .bind(7, l.gender)
        .bind(8, l.birthDate)
        .bind(9, l.jobTitle)
        .bind(10, l.createdAt)
        .bind(11, l.synced)
        .run();
}

void LearningRepository::markLearnerSynced()
{
    db_.exec("UPDATE learner SET synced = 1");
}

// The learner id sits in a key column and again inside the JSON of each record, and enrolment ids
// are built from it as well. All of these change in one transaction, so a failure part-way leaves
// everything under the old id. The synced flags are not touched.
void LearningRepository::setLearnerId(const std::string& oldId, const std::string& newId)
{
    sqlite::Transaction tx(db_);
    db_.prepare("UPDATE learner SET id = ? WHERE id = ?").bind(1, newId).bind(2, oldId).run();

    for (const char* table : {"attempts", "progress", "sessions"}) {
        // The new texts are collected before anything is written: SQLite does not define whether a
        // running SELECT sees rows that are updated under it on the same connection.
        std::vector<std::pair<std::string, std::string>> updated; // row id, new json
        {
            sqlite::Statement select =
                db_.prepare(std::string("SELECT id, json FROM ") + table + " WHERE learner_id = ?");
            select.bind(1, oldId);
            while (select.step()) {
                Json json = Json::parse(select.text(1));
                json["learnerId"] = newId;
                updated.emplace_back(select.text(0), json.dump());
            }
        }
        sqlite::Statement update =
            db_.prepare(std::string("UPDATE ") + table + " SET learner_id = ?, json = ? WHERE id = ?");
        for (const auto& [id, json] : updated) {
            update.bind(1, newId).bind(2, json).bind(3, id).run();
            update.reset();
        }
    }

    // Unlike the three tables above, an enrolment's own id derives from the learner and the
    // course, so the row id changes too and the old one is needed to find the row.
    struct Moved {
        std::string oldRowId, newRowId, json;
    };
    std::vector<Moved> moved;
    {
        sqlite::Statement select = db_.prepare("SELECT id, json FROM enrollments WHERE learner_id = ?");
        select.bind(1, oldId);
        while (select.step()) {
            Json json = Json::parse(select.text(1));
            const std::string courseId = json_read::requiredString(json, "Enrollment", "courseId");
            const std::string newRowId = enrollmentId(newId, courseId);
            json["learnerId"] = newId;
            // Keeps the id inside the JSON equal to the new row id. A later enroll or unenroll
            // looks the row up by enrollmentId(newId, courseId) and would miss it under the old
            // id.
            json["id"] = newRowId;
            moved.push_back({select.text(0), newRowId, json.dump()});
        }
    }
    sqlite::Statement update =
        db_.prepare("UPDATE enrollments SET id = ?, learner_id = ?, json = ? WHERE id = ?");
    for (const auto& m : moved) {
        update.bind(1, m.newRowId).bind(2, newId).bind(3, m.json).bind(4, m.oldRowId).run();
        update.reset();
    }
    tx.commit();
}

// ---- Reference lists --------------------------------------------------------------------------

std::vector<Administration> LearningRepository::listAdministrations()
{
    std::vector<Administration> out;
    sqlite::Statement st =
        db_.prepare("SELECT id, name_fr, name_en, group_fr, group_en, version FROM administrations");
    while (st.step()) {
        // The columns are put back into the JSON shape that fromJson takes, so that decoding stays
        // in the model.
        Json json = Json::object();
        json["id"] = st.text(0);
        json["name"] = {{"fr", st.text(1)}, {"en", st.text(2)}};
        // A null group_fr means no group, and the key is then left out. With group_fr "Santé" and
        // a null group_en, both languages get "Santé".
        if (!st.isNull(3))
            json["group"] = {{"fr", st.text(3)}, {"en", st.isNull(4) ? st.text(3) : st.text(4)}};
        json["version"] = st.integer(5);
        out.push_back(Administration::fromJson(json));
    }
    return out;
}

std::vector<Region> LearningRepository::listRegions()
{
    std::vector<Region> out;
    sqlite::Statement st = db_.prepare("SELECT id, name_fr, name_en, version FROM regions");
    while (st.step()) {
        Json json = Json::object();
        json["id"] = st.text(0);
        json["name"] = {{"fr", st.text(1)}, {"en", st.text(2)}};
        json["version"] = st.integer(3);
        out.push_back(Region::fromJson(json));
    }
    return out;
}

// Adds or replaces the given rows and leaves others as they are, so an entry absent from the lists
// is not removed. Both lists are stored together or not at all.
void LearningRepository::upsertReference(const std::vector<Administration>& administrations,
                                         const std::vector<Region>& regions)
{
    sqlite::Transaction tx(db_);
    sqlite::Statement admin =
        db_.prepare("INSERT OR REPLACE INTO administrations "
                    "(id, name_fr, name_en, group_fr, group_en, version) VALUES (?, ?, ?, ?, ?, ?)");
    for (const auto& a : administrations) {
        admin.bind(1, a.id).bind(2, a.name.fr).bind(3, a.name.en).bind(6, a.version);
        // The else branch binds nulls explicitly because the statement is reused and SQLite keeps
        // bound values across a reset: an entry without a group would otherwise inherit the group
        // of the one before it.
        if (a.group)
            admin.bind(4, a.group->fr).bind(5, a.group->en);
        else
            admin.bindNull(4).bindNull(5);
        admin.run();
        admin.reset();
    }
    sqlite::Statement region =
        db_.prepare("INSERT OR REPLACE INTO regions (id, name_fr, name_en, version) VALUES (?, ?, ?, ?)");
    for (const auto& r : regions) {
        region.bind(1, r.id).bind(2, r.name.fr).bind(3, r.name.en).bind(4, r.version).run();
        region.reset();
    }
    tx.commit();
}

// ---- Courses ----------------------------------------------------------------------------------

bool LearningRepository::coursesChangedElsewhere()
{
    // data_version moves when another connection (the synchronisation worker) commits.
    const std::int64_t version = db_.queryInt("PRAGMA data_version").value_or(0);
    // Asking consumes the change: the new version is remembered, so a second call returns false
    // until the next foreign commit. The initial -1 makes the first call report a change. The
    // version covers the whole database, so a commit to another table also counts.
    if (version == courseCacheDataVersion_)
        return false;
    courseCacheDataVersion_ = version;
    return true;
}

// The version is checked before the rows are read, so a foreign commit that lands in between is
// noticed on the next call. Dropping the cache releases only this object's reference; a caller
// that still holds the earlier list keeps it intact.
CourseList LearningRepository::listCourses()
{
    if (coursesChangedElsewhere())
        courseCache_.reset();
    if (courseCache_)
        return courseCache_;
    auto courses = std::make_shared<std::vector<Course>>();
    sqlite::Statement st = db_.prepare("SELECT json FROM courses");
    while (st.step())
        courses->push_back(Course::fromJson(Json::parse(st.text(0))));
    // Assigned only once every row has decoded, so an exception above leaves no partial list in
    // the cache.
    courseCache_ = std::move(courses);
    return courseCache_;
}

std::vector<std::string> LearningRepository::upsertCourses(const std::vector<Course>& courses)
{
    courseCache_.reset();
    std::vector<std::string> deletedIds;
    {
        // The live courses are committed on their own, before the removals. A failure while
        // removing therefore keeps the new courses stored.
        sqlite::Transaction tx(db_);
        sqlite::Statement insert = db_.prepare("INSERT OR REPLACE INTO courses (id, json) VALUES (?, ?)");
        for (const auto& c : courses) {
            if (c.deleted) {
                deletedIds.push_back(c.id);
                continue;
            }
            insert.bind(1, c.id).bind(2, c.toJson().dump()).run();
            insert.reset();
        }
        tx.commit();
    }
    if (deletedIds.empty())
        return {};

    // Removing a module, its progress and its resource rows belongs together: one transaction,
    // so that an interruption never leaves resource rows whose files nobody will delete.
    std::vector<std::string> paths;
    sqlite::Transaction tx(db_);
    // The paths have to be read before the rows holding them are deleted below. Rows with a null
    // local_path have no downloaded file and are skipped.
    forEachIdChunk(deletedIds, "SELECT local_path FROM resources WHERE course_id IN (%IN%)",
                   [&](sqlite::Statement& st) {
                       while (st.step())
                           if (!st.isNull(0))
                               paths.push_back(st.text(0));
                   });
    for (const char* sql :
         {"DELETE FROM courses WHERE id IN (%IN%)", "DELETE FROM progress WHERE course_id IN (%IN%)",
          "DELETE FROM resources WHERE course_id IN (%IN%)"})
        forEachIdChunk(deletedIds, sql, [](sqlite::Statement& st) { st.run(); });
    tx.commit();
    return paths;
}

// ---- Settings store ---------------------------------------------------------------------------

std::optional<std::string> LearningRepository::getSetting(const std::string& key)
{
    sqlite::Statement st = db_.prepare("SELECT value FROM kv WHERE key = ?");
    st.bind(1, key);
    if (!st.step())
        return std::nullopt;
    // Empty both when the key has no row and when its stored value is null, so callers cannot tell
    // the two apart.
    return st.optionalText(0);
}

void LearningRepository::setSetting(const std::string& key, const std::string& value)
{
    db_.prepare("INSERT OR REPLACE INTO kv (key, value) VALUES (?, ?)").bind(1, key).bind(2, value).run();
}

// Cursors are settings stored as decimal text. A missing key reads as 0, the same as a cursor that
// was never set.
std::int64_t LearningRepository::getCursor(const std::string& key)
{
    const auto text = getSetting(key);
    if (!text)
        return 0;
    std::int64_t value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be a number that fits: "42" gives 42, while "42x", an empty text or one
    // too large for 64 bits gives 0.
    return ec == std::errc() && ptr == last ? value : 0;
}

void LearningRepository::setCursor(const std::string& key, std::int64_t value)
{
    setSetting(key, std::to_string(value));
}

namespace {
constexpr const char* kLastSuccessfulSyncKey = "sync.lastSuccessAt";
}

void LearningRepository::recordSuccessfulSync()
{
    // Stored in UTC, unlike localNow, which the enrolment times use.
    setSetting(kLastSuccessfulSyncKey, formatUtcIso(clock_.now()));
}

std::optional<TimePoint> LearningRepository::lastSuccessfulSync()
{
    const auto stored = getSetting(kLastSuccessfulSyncKey);
    return stored ? parseIsoDateTime(*stored) : std::nullopt;
}

} // namespace quillora
