/*
 * Merges another copy of a profile's database into the open one, reading the other with queries
 * and writing to this one inside a single transaction. The learner's identity is settled first,
 * because the rows taken over are rewritten to that learner id. Activity, progress, enrolments and
 * placement submissions follow, each with its own rule for records found on both sides. Progress
 * is recomputed last, for the courses that gained attempts or changed progress, since it has to
 * see the merged rows.
 */
#include "data/profile_merge.h"

#include "data/progress_service.h"
#include "data/repository_rows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace quillora {
namespace {

constexpr const char* kLearnerColumns = "id, full_name, phone, matricule, administration_id, region_id, gender, "
                                        "birth_date, job_title, created_at, synced";
// Zero-based position of `synced` in the list above: id is 0, created_at is 9, synced is 10. It
// must stay the last column, as the loops below treat everything before it as details. A change to
// the list also means changing the eleven placeholders in takeOtherLearner.
constexpr int kLearnerSyncedColumn = 10;

// Keeps the sync state apart from the details, so that two copies can be compared by content even
// when just one of them was sent.
struct LearnerRow {
    std::string id;
    bool synced = false;
    std::vector<std::optional<std::string>> details; // every column but `synced`
};

std::optional<LearnerRow> learnerOf(sqlite::Connection& db)
{
    sqlite::Statement st = db.prepare(std::string("SELECT ") + kLearnerColumns + " FROM learner LIMIT 1");
    if (!st.step())
        return std::nullopt;
    LearnerRow row{st.text(0), st.integer(kLearnerSyncedColumn) == 1, {}};
    // The loop stops before `synced` but includes the id, so equal details also mean the same
    // learner id.
    for (int i = 0; i < kLearnerSyncedColumn; ++i)
        row.details.push_back(st.optionalText(i));
    return row;
}

// Copies the other copy's learner row over this one's (the other one reached the server).
void takeOtherLearner(sqlite::Connection& db, sqlite::Connection& other)
{
    sqlite::Statement read = other.prepare(std::string("SELECT ") + kLearnerColumns + " FROM learner LIMIT 1");
    // Returning before the delete keeps this copy's learner when the other has none.
    if (!read.step())
        return;
    // The readers take the first row they find, so the old row must go before the new one is
    // added.
    db.exec("DELETE FROM learner");
    sqlite::Statement write =
        db.prepare(std::string("INSERT INTO learner (") + kLearnerColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Columns are read from 0 but parameters are bound from 1. A NULL is carried over as NULL,
    // since reading it as text would lose the difference from an empty value, and the flag is
    // bound as a number.
    for (int i = 0; i <= kLearnerSyncedColumn; ++i) {
        if (read.isNull(i))
            write.bindNull(i + 1);
        else if (i == kLearnerSyncedColumn)
            write.bind(i + 1, read.integer(i));
        else
            write.bind(i + 1, read.text(i));
    }
    write.run();
}

// The learner id stands both in a column and inside the JSON. Rows taken from the other copy need
// both changed, or the two would disagree.
std::string withLearner(const std::string& json, const std::string& learnerId)
{
    Json parsed = Json::parse(json);
    parsed["learnerId"] = learnerId;
    return parsed.dump();
}

std::map<std::string, bool> syncedById(sqlite::Connection& db, const std::string& table)
{
    std::map<std::string, bool> out;
    sqlite::Statement st = db.prepare("SELECT id, synced FROM " + table);
    while (st.step())
        out[st.text(0)] = st.integer(1) == 1;
    return out;
}

// The flag is only ever raised here, never cleared. Table and column names are joined into the
// SQL, so they must be literals from this code; the key is bound as a parameter.
void markRowSynced(sqlite::Connection& db, const std::string& table, const std::string& keyColumn,
                   const std::string& key)
{
    db.prepare("UPDATE " + table + " SET synced = 1 WHERE " + keyColumn + " = ?").bind(1, key).run();
}

// Attempts, progress records and sessions: rows never edited once written, apart from the
// progress record, which the recomputation below rewrites.
struct ActivityTable {
    const char* name;
    const char* extraColumn; // quiz_id, course_id, or none
};

// Returns the extra column's values of the rows added.
std::vector<std::string> uniteActivity(sqlite::Connection& db, sqlite::Connection& other, const ActivityTable& table,
                                       const std::string& learnerId, std::size_t& added)
{
    const std::string name = table.name;
    const std::map<std::string, bool> here = syncedById(db, name);
    // With quiz_id the query reads "id, json, synced, quiz_id" and the insert has five
    // placeholders. Without an extra column there are three columns and four placeholders. The
    // extra column is therefore always number 3 when read and number 5 when bound.
    const std::string extra = table.extraColumn ? std::string(", ") + table.extraColumn : std::string();
    sqlite::Statement read = other.prepare("SELECT id, json, synced" + extra + " FROM " + name);
    sqlite::Statement insert = db.prepare(
        "INSERT INTO " + name + " (id, learner_id, json, synced" + extra + ") VALUES (?, ?, ?, ?" +
        (table.extraColumn ? ", ?" : "") + ")");
    std::vector<std::string> addedKeys;
    while (read.step()) {
        const std::string id = read.text(0);
        const bool synced = read.integer(2) == 1;
        // The same id means the same row, so its content is not compared. All that can be learned
        // from the other copy is that the row has already been sent.
        if (const auto found = here.find(id); found != here.end()) {
            if (synced && !found->second)
                markRowSynced(db, name, "id", id);
            continue;
        }
        insert.bind(1, id).bind(2, learnerId).bind(3, withLearner(read.text(1), learnerId)).bind(4, synced);
        if (table.extraColumn) {
            insert.bind(5, read.text(3));
            // A quiz with several new attempts appears here several times; the caller puts the
            // keys into a set.
            addedKeys.push_back(read.text(3));
        }
        insert.run();
        insert.reset();
        ++added;
    }
    return addedKeys;
}

std::map<std::string, Progress> progressOf(sqlite::Connection& db)
{
    std::map<std::string, Progress> out;
    sqlite::Statement st = db.prepare("SELECT json, synced, learner_id FROM progress");
    while (st.step()) {
        Json json = Json::parse(st.text(0));
        // The columns take precedence over the JSON for these two fields, because markRowSynced
        // changes the column and leaves the JSON as it was.
        json["synced"] = st.integer(1) == 1;
        json["learnerId"] = st.text(2);
        Progress p = Progress::fromJson(json);
        out.emplace(p.id, std::move(p));
    }
    return out;
}

// Progress records, unlike the others, are rewritten under the same id as the learner goes on:
// two copies of one record are united (lessons completed on either side) and the course is
// recomputed below. Returns the courses whose progress changed.
std::vector<std::string> uniteProgress(LearningRepository& repository, sqlite::Connection& other,
                                       const std::string& learnerId, MergeSummary& summary)
{
    sqlite::Connection& db = repository.database();
    const std::map<std::string, Progress> here = progressOf(db);
    std::vector<std::string> touched;
    for (auto& [id, theirs] : progressOf(other)) {
        Progress incoming = theirs;
        incoming.learnerId = learnerId;
        const auto found = here.find(id);
        if (found == here.end()) {
            repository.saveProgress(incoming);
            touched.push_back(incoming.courseId);
            ++summary.progress;
            continue;
        }
        Progress united = found->second;
        Progress sameState = incoming;
        // The flags are made equal so that the comparison sees the content alone. Equal records at
        // most pass on the sent flag, and their course is not reported as changed.
        sameState.synced = united.synced;
        if (sameState == united) {
            if (incoming.synced && !united.synced)
                markRowSynced(db, "progress", "id", id);
            continue;
        }
        // Appends the lessons missing here and keeps the existing order: a, b united with b, c
        // gives a, b, c. Lessons already present are not repeated.
        for (const std::string& lesson : incoming.completedLessonIds)
            if (std::find(united.completedLessonIds.begin(), united.completedLessonIds.end(), lesson) ==
                united.completedLessonIds.end())
                united.completedLessonIds.push_back(lesson);
        // The larger value stands until the recomputation: 40 and 60 give 60, even if the united
        // lessons would amount to more. It also remains for a course that is not stored here, as
        // the recomputation goes through stored courses.
        united.percentComplete = std::max(united.percentComplete, incoming.percentComplete);
        united.lastAccessAt = std::max(united.lastAccessAt, incoming.lastAccessAt);
        // The united record may match neither copy, so a sent flag from either side no longer
        // holds for it.
        united.synced = false;
        repository.saveProgress(united);
        touched.push_back(united.courseId);
    }
    return touched;
}

// The moment an enrolment took its present state.
std::string stateSince(const Enrollment& e)
{
    // A withdrawn enrolment without a withdrawal time falls back to the enrolment time. The
    // results are compared as text, which gives the order in time as long as both copies write
    // times in the same format.
    return e.status == EnrollmentStatus::withdrawn && e.unenrolledAt ? *e.unenrolledAt : e.enrolledAt;
}

std::map<std::string, Enrollment> enrollmentsOf(sqlite::Connection& db)
{
    std::map<std::string, Enrollment> out;
    sqlite::Statement st = db.prepare("SELECT id, learner_id, course_id, json, synced FROM enrollments");
    while (st.step()) {
        Enrollment e = rows::enrollmentFromRow(st);
        out.emplace(e.id, std::move(e));
    }
    return out;
}

void uniteEnrollments(LearningRepository& repository, sqlite::Connection& other, const std::string& learnerId,
                      MergeSummary& summary)
{
    sqlite::Connection& db = repository.database();
    const std::map<std::string, Enrollment> here = enrollmentsOf(db);
    for (auto& [otherId, theirs] : enrollmentsOf(other)) {
        Enrollment incoming = theirs;
        incoming.learnerId = learnerId;
        // The id is built anew from the settled learner and the course, so enrolments in one
        // course made under two learner ids meet as one record.
        incoming.id = enrollmentId(learnerId, incoming.courseId);
        const auto found = here.find(incoming.id);
        if (found == here.end()) {
            repository.saveEnrollment(incoming);
            ++summary.enrollments;
            continue;
        }
        const Enrollment& mine = found->second;
        Enrollment sameState = incoming;
        sameState.synced = mine.synced;
        // Equal content at most passes on the sent flag. Otherwise the later state wins whole:
        // enrolled here on 1 March and withdrawn there on 5 March ends as withdrawn. At equal
        // times this copy's state stays.
        if (sameState == mine) {
            if (incoming.synced && !mine.synced)
                markRowSynced(db, "enrollments", "id", mine.id);
        } else if (stateSince(incoming) > stateSince(mine)) {
            // A later change made on the other computer: its state, and whether it was sent.
            repository.saveEnrollment(incoming);
        }
    }
}

void unitePlacementSubmissions(sqlite::Connection& db, sqlite::Connection& other, const std::string& learnerId,
                               MergeSummary& summary)
{
    std::map<std::string, std::pair<std::string, bool>> here; // course -> (answers + time, synced)
    {
        sqlite::Statement st = db.prepare("SELECT course_id, answers, submitted_at, synced FROM placement_submissions");
        while (st.step())
            here[st.text(0)] = {st.text(1) + "\n" + st.text(2), st.integer(3) == 1};
    }
    sqlite::Statement read = other.prepare("SELECT course_id, answers, submitted_at, synced FROM placement_submissions");
    while (read.step()) {
        const std::string courseId = read.text(0);
        const bool synced = read.integer(3) == 1;
        // The other copy's flag says that its own answers were sent, so it counts here only if
        // both the answers and the time are the same. Different answers kept here retain their own
        // flag.
        if (const auto found = here.find(courseId); found != here.end()) {
            // One placement per course: this computer's answers stand, unless they are the same.
            if (synced && !found->second.second && found->second.first == read.text(1) + "\n" + read.text(2))
                markRowSynced(db, "placement_submissions", "course_id", courseId);
            continue;
        }
        db.prepare("INSERT INTO placement_submissions (course_id, learner_id, answers, submitted_at, synced) "
                   "VALUES (?, ?, ?, ?, ?)")
            .bind(1, courseId)
            .bind(2, learnerId)
            .bind(3, read.text(1))
            .bind(4, read.text(2))
            .bind(5, synced)
            .run();
        ++summary.placementSubmissions;
    }
}

void recomputeProgress(LearningRepository& repository, const std::set<std::string>& courseIds,
                       const std::set<std::string>& quizIds, const std::string& learnerId, const Clock& clock,
                       MergeSummary& summary)
{
    if (courseIds.empty() && quizIds.empty())
        return;
    ProgressService progress(repository, clock);
    for (const Course& course : *repository.listCourses()) {
        // A course counts as touched when its progress record changed or when any of its quizzes
        // gained an attempt. New attempts are known by quiz id alone, so the course has to be
        // found through its quizzes.
        bool touched = courseIds.count(course.id) > 0;
        for (const Quiz& quiz : course.quizzes)
            touched = touched || quizIds.count(quiz.id) > 0;
        if (!touched)
            continue;
        progress.refreshCourseProgress(course, learnerId);
        ++summary.recomputed;
    }
}

} // namespace

MergeSummary mergeProfileCopy(LearningRepository& repository, const std::string& otherPath, const Clock& clock)
{
    sqlite::Connection& db = repository.database();
    sqlite::Connection other(otherPath);
    MergeSummary summary;

    // Nothing is committed before the end, so an exception midway does not keep a half-merged
    // profile.
    sqlite::Transaction tx(db);
    const std::optional<LearnerRow> mine = learnerOf(db);
    const std::optional<LearnerRow> theirs = learnerOf(other);
    // Without a learner in the other copy nothing is taken over, even if it holds other rows, and
    // the summary stays empty.
    if (!theirs) {
        tx.commit();
        return summary;
    }
    std::string learnerId = mine ? mine->id : theirs->id;
    if (!mine) {
        takeOtherLearner(db, other);
    } else if (mine->id != theirs->id && theirs->synced && !mine->synced) {
        // An id that reached the server wins over one that did not. `learnerId` follows the
        // change, so the rows added below carry the new id. If both ids were sent, or neither,
        // this copy's id stays and the other's rows are moved to it.
        repository.setLearnerId(mine->id, theirs->id);
        takeOtherLearner(db, other);
        learnerId = theirs->id;
    } else if (mine->details == theirs->details && theirs->synced && !mine->synced) {
        // The same details, sent from the other computer. Details edited here are still to be sent.
        db.exec("UPDATE learner SET synced = 1");
    }

    std::vector<std::string> quizzes = uniteActivity(db, other, {"attempts", "quiz_id"}, learnerId, summary.attempts);
    // Sessions have no extra column, so the returned list is empty and can be ignored.
    uniteActivity(db, other, {"sessions", nullptr}, learnerId, summary.sessions);
    std::vector<std::string> courses = uniteProgress(repository, other, learnerId, summary);
    uniteEnrollments(repository, other, learnerId, summary);
    unitePlacementSubmissions(db, other, learnerId, summary);
    // Must follow the merging steps, which supply both lists and the rows to compute from. As sets
    // they drop repeats, so a course with three new attempts is recomputed once.
    recomputeProgress(repository, {courses.begin(), courses.end()}, {quizzes.begin(), quizzes.end()}, learnerId,
                      clock, summary);
    tx.commit();
    return summary;
}

} // namespace quillora
