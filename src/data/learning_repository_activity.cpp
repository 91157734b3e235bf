// Activity records, enrolments, staff decisions, synchronisation bookkeeping, restore and wipe.

#include "data/learning_repository.h"
#include "data/repository_rows.h"
#include "models/json_read.h"

#include <algorithm>
#include <unordered_map>

namespace quillora {
namespace {

// Maps a record type to its decoding function so that selectActivity can be written once. The
// primary template has no definition, so using selectActivity with a type that has no
// specialisation, such as Enrollment, fails to compile.
template <typename Record> struct FastDecoder;
template <> struct FastDecoder<Attempt> {
    static constexpr auto decode = &fast_decode::attempt;
};
template <> struct FastDecoder<Progress> {
    static constexpr auto decode = &fast_decode::progress;
};
template <> struct FastDecoder<Session> {
    static constexpr auto decode = &fast_decode::session;
};

// `table` and `where` are pasted into the SQL, so they must be fixed text, with every value passed
// through `args`. `where` starts with a space, or is empty for the whole table. Row order is
// unspecified unless `where` ends in an ORDER BY.
template <typename Record>
std::vector<Record> selectActivity(sqlite::Connection& db, const std::string& table, const std::string& where,
                                   const std::vector<std::string>& args)
{
    sqlite::Statement st = db.prepare("SELECT json, synced, learner_id FROM " + table + where);
    st.bindAll(1, args);
    std::vector<Record> out;
    while (st.step())
        out.push_back(rows::activityFromRow<Record>(st, FastDecoder<Record>::decode));
    return out;
}

// Expects one row per quiz with the columns quiz id, best percentage and number of null
// percentages. MAX skips nulls, so the third column is what exposes them: stored values 40, 80 and
// null give a best of 80 with a count of 1, and the whole call throws instead of returning 80.
BestPercentages selectBestPercentages(sqlite::Statement& st)
{
    BestPercentages best;
    while (st.step()) {
        std::string quizId = st.text(0);
        if (const std::int64_t unreadable = st.integer(2); unreadable > 0)
            throw DecodeError("Attempt", "percentage",
                              "not an integer in " + std::to_string(unreadable) + " stored attempt(s) of quiz " + quizId);
        best.emplace(std::move(quizId), st.integer(1));
    }
    return best;
}

// The percentage column is null where the strict reader would refuse the stored value (absent,
// null, a real, text, JSON that does not parse): such attempts fail the query instead of silently
// not counting. The index on (learner_id, quiz_id, percentage) answers without reading any JSON.
constexpr const char* kBestPercentageSql =
    "SELECT quiz_id, MAX(percentage), SUM(percentage IS NULL) FROM attempts WHERE learner_id = ?";

// Orders by start and then by finish. The sort is stable and its callers select by rowid, so
// attempts equal in both keep the order in which they were written.
void sortByStart(std::vector<Attempt>& attempts)
{
    std::stable_sort(attempts.begin(), attempts.end(), [](const Attempt& a, const Attempt& b) {
        if (a.startedAt != b.startedAt)
            return a.startedAt < b.startedAt;
        return a.finishedAt < b.finishedAt;
    });
}

} // namespace

// ---- Attempts ---------------------------------------------------------------------------------

void LearningRepository::saveAttempt(const Attempt& a)
{
    // The percentage and finished_at columns that other queries read are not named here; their
    // values are handed over only within the JSON. REPLACE deletes the old row and inserts a new
    // one, so saving an attempt again can change its place in rowid order.
    db_.prepare(
           "INSERT OR REPLACE INTO attempts (id, learner_id, quiz_id, json, synced) VALUES (?, ?, ?, ?, ?)")
        .bind(1, a.id)
        .bind(2, a.learnerId)
        .bind(3, a.quizId)
        .bind(4, a.toJson().dump())
        .bind(5, a.synced)
        .run();
}

std::vector<Attempt> LearningRepository::listAllAttempts()
{
    return selectActivity<Attempt>(db_, "attempts", "", {});
}

// The map iterates in quiz id order, so quizOrder keeps the order of first appearance separately:
// rows for quizzes B, A, B give quizOrder B, A with two attempts under B.
AttemptsByQuiz LearningRepository::attemptsByQuiz(const std::string& learnerId)
{
    AttemptsByQuiz grouped;
    // In the order the rows were written (quizzes in order of first appearance), which the index
    // on the learner would otherwise replace with the quizzes' order.
    for (auto& a : selectActivity<Attempt>(db_, "attempts", " WHERE learner_id = ? ORDER BY rowid", {learnerId})) {
        auto [it, inserted] = grouped.byQuiz.try_emplace(a.quizId);
        if (inserted)
            grouped.quizOrder.push_back(a.quizId);
        // The move comes last because quizId is still read from the attempt in the lines above.
        it->second.push_back(std::move(a));
    }
    for (auto& [quizId, list] : grouped.byQuiz)
        sortByStart(list);
    return grouped;
}

// Gives the same order as the matching list in attemptsByQuiz, because both select by rowid and
// then use sortByStart.
std::vector<Attempt> LearningRepository::listAttemptsForQuiz(const std::string& learnerId,
                                                             const std::string& quizId)
{
    auto list = selectActivity<Attempt>(db_, "attempts", " WHERE learner_id = ? AND quiz_id = ? ORDER BY rowid",
                                        {learnerId, quizId});
    sortByStart(list);
    return list;
}

QuizHistory LearningRepository::quizHistory(const std::string& learnerId, const std::string& quizId)
{
    QuizHistory history;
    sqlite::Statement st = db_.prepare(
        "SELECT COUNT(*), MAX(percentage), SUM(percentage IS NULL) FROM attempts WHERE learner_id = ? AND quiz_id = ?");
    st.bind(1, learnerId);
    st.bind(2, quizId);
    // An aggregate without GROUP BY returns a row even when nothing matches, with a count of 0 and
    // null for the other two columns. Returning here keeps those nulls from being read and leaves
    // the history at its defaults.
    if (!st.step() || st.integer(0) == 0)
        return history;
    if (const std::int64_t unreadable = st.integer(2); unreadable > 0)
        throw DecodeError("Attempt", "percentage",
                          "not an integer in " + std::to_string(unreadable) + " stored attempt(s) of quiz " + quizId);
    history.count = static_cast<int>(st.integer(0));
    history.bestPercentage = st.integer(1);
    // Only this one row is decoded. In descending order SQLite puts null last, so an attempt
    // without a finishing time is chosen only if none has one. The ascending rowid settles ties in
    // favour of the first written.
    auto latest = selectActivity<Attempt>(
        db_, "attempts",
        " WHERE learner_id = ? AND quiz_id = ? ORDER BY json_extract(json, '$.finishedAt') DESC, rowid LIMIT 1",
        {learnerId, quizId});
    if (!latest.empty())
        history.latest = std::move(latest.front());
    return history;
}

// A quiz the learner never attempted has no entry in the result, rather than an entry of 0.
BestPercentages LearningRepository::bestPercentageByQuiz(const std::string& learnerId)
{
    sqlite::Statement st = db_.prepare(std::string(kBestPercentageSql) + " GROUP BY quiz_id");
    st.bind(1, learnerId);
    return selectBestPercentages(st);
}

BestPercentages LearningRepository::bestPercentageByQuiz(const std::string& learnerId,
                                                         const std::vector<std::string>& quizIds)
{
    // The ids travel as one JSON array, so that a course of any size is one statement.
    sqlite::Statement st = db_.prepare(std::string(kBestPercentageSql) +
                                       " AND quiz_id IN (SELECT value FROM json_each(?)) GROUP BY quiz_id");
    st.bind(1, learnerId);
    // An empty list becomes "[]", which matches no quiz and gives an empty result.
    st.bind(2, Json(quizIds).dump());
    return selectBestPercentages(st);
}

BestPercentages LearningRepository::bestPercentageByQuizOfAnyLearner()
{
    // Spelled out because kBestPercentageSql already filters by learner. The three columns must
    // stay in the order selectBestPercentages reads.
    sqlite::Statement st = db_.prepare(
        "SELECT quiz_id, MAX(percentage), SUM(percentage IS NULL) FROM attempts GROUP BY quiz_id");
    return selectBestPercentages(st);
}

std::vector<std::string> LearningRepository::attemptedQuizIds(const std::string& learnerId)
{
    // The lowest rowid in each group is that quiz's first written attempt, so the order agrees
    // with quizOrder in attemptsByQuiz without decoding any attempt.
    sqlite::Statement st =
        db_.prepare("SELECT quiz_id FROM attempts WHERE learner_id = ? GROUP BY quiz_id ORDER BY MIN(rowid)");
    st.bind(1, learnerId);
    std::vector<std::string> ids;
    while (st.step())
        ids.push_back(st.text(0));
    return ids;
}

// ---- Progress and sessions --------------------------------------------------------------------

void LearningRepository::saveProgress(const Progress& p)
{
    // Rewritten in place: a module's records keep their order, so the one listed first (the one
    // progress is written to) stays first.
    db_.prepare("INSERT INTO progress (id, learner_id, course_id, json, synced) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT(id) DO UPDATE SET learner_id = excluded.learner_id, course_id = excluded.course_id, "
                "json = excluded.json, synced = excluded.synced")
        .bind(1, p.id)
        .bind(2, p.learnerId)
        .bind(3, p.courseId)
        .bind(4, p.toJson().dump())
        .bind(5, p.synced)
        .run();
}

// Merges on reading only; the stored rows stay separate. For one learner and course, a synced row
// at 40 with lessons 1, 2 followed by an unsynced row at 60 with lessons 2, 3 gives a record with
// the second row's id, 60 percent, lessons 1, 2, 3 and synced false.
std::vector<Progress> LearningRepository::listProgress()
{
    // Records made here and records restored from the server may both exist for one course:
    // they are read as one, keeping the furthest progress.
    std::vector<Progress> merged;
    // Holds positions in `merged` rather than pointers, because a growing vector moves its
    // elements.
    std::unordered_map<std::string, std::size_t> indexByKey;
    for (auto& p : selectActivity<Progress>(db_, "progress", " ORDER BY rowid", {})) {
        const std::string key = p.learnerId + "|" + p.courseId;
        auto [it, inserted] = indexByKey.try_emplace(key, merged.size());
        if (inserted) {
            merged.push_back(std::move(p));
            continue;
        }
        Progress& m = merged[it->second];
        // Lessons new to the record are appended after those it already has, so the first row's
        // order is preserved and no lesson is added twice.
        for (const auto& lessonId : p.completedLessonIds)
            if (std::find(m.completedLessonIds.begin(), m.completedLessonIds.end(), lessonId) ==
                m.completedLessonIds.end())
                m.completedLessonIds.push_back(lessonId);
        // The id follows the furthest row, and on a tie the earlier row keeps it. The percentage
        // is the larger of the stored ones and is not recalculated from the combined lessons.
        if (p.percentComplete > m.percentComplete) {
            m.id = p.id;
            m.percentComplete = p.percentComplete;
        }
        if (p.lastAccessAt > m.lastAccessAt)
            m.lastAccessAt = p.lastAccessAt;
        // The merged record counts as synced only if every row behind it is.
        m.synced = m.synced && p.synced;
    }
    return merged;
}

void LearningRepository::saveSession(const Session& s)
{
    db_.prepare("INSERT OR REPLACE INTO sessions (id, learner_id, json, synced) VALUES (?, ?, ?, ?)")
        .bind(1, s.id)
        .bind(2, s.learnerId)
        .bind(3, s.toJson().dump())
        .bind(4, s.synced)
        .run();
}

std::vector<Session> LearningRepository::listSessions()
{
    return selectActivity<Session>(db_, "sessions", "", {});
}

std::vector<std::string> LearningRepository::activityDays()
{
    // UNION, unlike UNION ALL, drops duplicates across both halves, so a day with two sessions and
    // one finished attempt comes back once.
    sqlite::Statement st = db_.prepare(
        "SELECT substr(started_at, 1, 10) FROM sessions WHERE started_at IS NOT NULL "
        "UNION SELECT substr(finished_at, 1, 10) FROM attempts WHERE finished_at IS NOT NULL");
    std::vector<std::string> days;
    while (st.step())
        days.push_back(st.text(0));
    return days;
}

std::vector<StudySpan> LearningRepository::studySpansSince(const std::string& from)
{
    // A comparison with null is never true in SQL, so sessions without a start time or a duration
    // are left out along with those of zero length.
    sqlite::Statement st = db_.prepare(
        "SELECT started_at, duration_sec FROM sessions WHERE started_at >= ? AND duration_sec > 0");
    st.bind(1, from);
    std::vector<StudySpan> spans;
    while (st.step())
        spans.push_back({st.text(0), st.integer(1)});
    return spans;
}

// ---- Enrolments -------------------------------------------------------------------------------

void LearningRepository::insertEnrollment(const Enrollment& e, bool synced)
{
    // The flag stored is the `synced` argument, whatever `e.synced` holds, and it is this column
    // that enrollmentFromRow reads back. Callers thereby decide whether the row waits to be sent.
    db_.prepare("INSERT OR REPLACE INTO enrollments (id, learner_id, course_id, json, synced) VALUES (?, ?, "
                "?, ?, ?)")
        .bind(1, e.id)
        .bind(2, e.learnerId)
        .bind(3, e.courseId)
        .bind(4, e.toJson().dump())
        .bind(5, synced)
        .run();
}

// The column order is the one enrollmentFromRow reads by position, so the two have to change
// together. `where` is pasted into the SQL, so values belong in `args`. The rows are all read
// before returning, which lets callers write to the table while looping over the result.
std::vector<Enrollment> LearningRepository::selectEnrollments(const std::string& where,
                                                              const std::vector<std::string>& args)
{
    sqlite::Statement st =
        db_.prepare("SELECT id, learner_id, course_id, json, synced FROM enrollments" + where);
    st.bindAll(1, args);
    std::vector<Enrollment> out;
    while (st.step())
        out.push_back(rows::enrollmentFromRow(st));
    return out;
}

// The id is a function of learner and course, so enrolling again after a withdrawal replaces the
// earlier row instead of adding a second one. The new row starts active with a fresh enrolment
// time and waits to be sent.
Enrollment LearningRepository::enroll(const std::string& learnerId, const std::string& courseId)
{
    Enrollment e;
    e.id = enrollmentId(learnerId, courseId);
    e.learnerId = learnerId;
    e.courseId = courseId;
    e.enrolledAt = localNow();
    e.status = EnrollmentStatus::active;
    insertEnrollment(e, false);
    return e;
}

// Finds the row by the same derived id that enroll uses. Without a stored enrolment nothing is
// written and the result is empty.
std::optional<Enrollment> LearningRepository::unenroll(const std::string& learnerId,
                                                       const std::string& courseId)
{
    auto found = selectEnrollments(" WHERE id = ?", {enrollmentId(learnerId, courseId)});
    if (found.empty())
        return std::nullopt;
    Enrollment withdrawn = found.front().copyWith(localNow());
    insertEnrollment(withdrawn, false);
    // The row was already written as unsynced through the argument above; this brings the returned
    // copy into line with it, since the copy was made from a row that may have been synced.
    withdrawn.synced = false;
    return withdrawn;
}

std::set<std::string> LearningRepository::activeEnrollmentCourseIds(const std::string& learnerId)
{
    std::set<std::string> ids;
    // The status exists only inside the JSON and has no column of its own, so it is filtered here
    // after decoding rather than in the SQL.
    for (const auto& e : selectEnrollments(" WHERE learner_id = ?", {learnerId}))
        if (e.status == EnrollmentStatus::active)
            ids.insert(e.courseId);
    return ids;
}

// ---- Staff decisions --------------------------------------------------------------------------

void LearningRepository::saveStaffDecisions(const std::vector<std::string>& approved,
                                            const std::vector<std::string>& withdrawn)
{
    auto contains = [](const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // Builds one entry per course in two passes: the first adds withdrawn courses not already
    // approved, the second drops repeats within the approved list itself. Approved A, A, B with
    // withdrawn B, C becomes A, A, B, C and then A, B, C, where B is stored with both flags set.
    std::vector<std::string> named = approved;
    for (const auto& id : withdrawn)
        if (!contains(named, id))
            named.push_back(id);
    std::vector<std::string> unique;
    for (const auto& id : named)
        if (!contains(unique, id))
            unique.push_back(id);

    // The decisions and the withdrawals they imply are stored together: a failure half-way would
    // otherwise leave a withdrawn course with a live enrolment until the next synchronisation.
    sqlite::Transaction tx(db_);
    // The lists replace all earlier decisions: a course named in neither loses its row, and two
    // empty lists clear the table.
    db_.exec("DELETE FROM staff_decisions");
    sqlite::Statement insert = db_.prepare(
        "INSERT INTO staff_decisions (course_id, certificate_approved, withdrawn_by_staff) VALUES (?, ?, ?)");
    for (const auto& id : unique) {
        insert.bind(1, id).bind(2, contains(approved, id)).bind(3, contains(withdrawn, id)).run();
        insert.reset();
    }
    const std::string now = localNow();
    // Covers the enrolments of every learner in the course. They are written as synced, so
    // getUnsynced does not pick them up for sending. Enrolments that are no longer active are
    // skipped and keep their earlier time and flag.
    for (const auto& courseId : withdrawn)
        for (const auto& e : selectEnrollments(" WHERE course_id = ?", {courseId}))
            if (e.status == EnrollmentStatus::active)
                insertEnrollment(e.copyWith(now), true);
    tx.commit();
}

namespace {

// `sql` takes no parameters and must select the course id as its first column.
std::set<std::string> courseIdsWhere(sqlite::Connection& db, const char* sql)
{
    std::set<std::string> ids;
    sqlite::Statement st = db.prepare(sql);
    while (st.step())
        ids.insert(st.text(0));
    return ids;
}

} // namespace

std::set<std::string> LearningRepository::approvedCertificateCourseIds()
{
    return courseIdsWhere(db_, "SELECT course_id FROM staff_decisions WHERE certificate_approved = 1");
}

std::set<std::string> LearningRepository::staffWithdrawnCourseIds()
{
    return courseIdsWhere(db_, "SELECT course_id FROM staff_decisions WHERE withdrawn_by_staff = 1");
}

// ---- Synchronisation bookkeeping --------------------------------------------------------------

UnsyncedRecords LearningRepository::getUnsynced()
{
    UnsyncedRecords out;
    out.attempts = selectActivity<Attempt>(db_, "attempts", " WHERE synced = 0", {});
    // These are the stored rows, not the merged view of listProgress: a merged record carries only
    // one of its rows' ids, so markSynced could not mark the others.
    out.progress = selectActivity<Progress>(db_, "progress", " WHERE synced = 0", {});
    out.sessions = selectActivity<Session>(db_, "sessions", " WHERE synced = 0", {});
    out.enrollments = selectEnrollments(" WHERE synced = 0", {});
    return out;
}

std::size_t LearningRepository::countUnsynced()
{
    return countUnsyncedActivity() +
           static_cast<std::size_t>(db_.queryInt("SELECT COUNT(*) FROM enrollments WHERE synced = 0").value_or(0));
}

std::size_t LearningRepository::countUnsyncedActivity()
{
    // Three counts in one statement. Enrolments are left to countUnsynced, which adds them, and
    // waiting placement submissions are in neither total.
    return static_cast<std::size_t>(db_.queryInt("SELECT (SELECT COUNT(*) FROM attempts WHERE synced = 0) + "
                                                 "(SELECT COUNT(*) FROM progress WHERE synced = 0) + "
                                                 "(SELECT COUNT(*) FROM sessions WHERE synced = 0)")
                                        .value_or(0));
}

// Takes ids of all four kinds mixed together and tries each one in every table; where an id
// matches no row, the update does nothing. Ids filling two chunks therefore run 8 statements. The
// shared transaction keeps a failure from marking only some of them.
void LearningRepository::markSynced(const std::vector<std::string>& ids)
{
    if (ids.empty())
        return;
    sqlite::Transaction tx(db_);
    for (const char* table : {"attempts", "progress", "sessions", "enrollments"})
        forEachIdChunk(ids, std::string("UPDATE ") + table + " SET synced = 1 WHERE id IN (%IN%)",
                       [](sqlite::Statement& st) { st.run(); });
    tx.commit();
}

// ---- Placement submissions --------------------------------------------------------------------

void LearningRepository::savePlacementSubmission(const std::map<std::string, std::string>& answers,
                                                 const std::string& courseId, const std::string& learnerId,
                                                 const std::string& submittedAt)
{
    // Starts as an object so that an empty set of answers is stored as "{}". A default Json would
    // be written as "null", which pendingPlacementSubmissions rejects.
    Json json = Json::object();
    for (const auto& [question, option] : answers)
        json[question] = option;
    // The flag is always written as 0, so a submission that replaces an earlier one waits to be
    // sent again.
    db_.prepare("INSERT OR REPLACE INTO placement_submissions (course_id, learner_id, answers, submitted_at, "
                "synced) "
                "VALUES (?, ?, ?, ?, 0)")
        .bind(1, courseId)
        .bind(2, learnerId)
        .bind(3, json.dump())
        .bind(4, submittedAt)
        .run();
}

// One row whose answers are not a JSON object makes the whole call throw, so no partial list is
// returned.
std::vector<PlacementSubmission> LearningRepository::pendingPlacementSubmissions()
{
    std::vector<PlacementSubmission> out;
    sqlite::Statement st =
        db_.prepare("SELECT course_id, learner_id, answers FROM placement_submissions WHERE synced = 0");
    while (st.step()) {
        PlacementSubmission p;
        p.courseId = st.text(0);
        p.learnerId = st.text(1);
        const Json answers = Json::parse(st.text(2));
        if (!answers.is_object())
            throw std::runtime_error("placement_submissions.answers is not a JSON object");
        for (const auto& [question, option] : answers.items())
            p.answers[question] = option.is_string() ? option.get<std::string>() : option.dump();
        out.push_back(std::move(p));
    }
    return out;
}

// Matches on the course alone, whichever learner the submission is stored under.
void LearningRepository::markPlacementSubmissionSynced(const std::string& courseId)
{
    db_.prepare("UPDATE placement_submissions SET synced = 1 WHERE course_id = ?").bind(1, courseId).run();
}

// Has no WHERE clause, so submissions already sent are changed too, and their synced flags stay as
// they are. setLearnerId does not touch this table, which makes this a separate call after a
// change of id.
void LearningRepository::retargetPlacementSubmissions(const std::string& learnerId)
{
    db_.prepare("UPDATE placement_submissions SET learner_id = ?").bind(1, learnerId).run();
}

// ---- Restore and erase ------------------------------------------------------------------------

bool LearningRepository::hasNoLocalHistory()
{
    return db_.queryInt("SELECT COUNT(*) AS n FROM attempts").value_or(0) == 0 &&
           db_.queryInt("SELECT COUNT(*) AS n FROM progress").value_or(0) == 0;
}

void LearningRepository::restoreFromServer(const std::vector<std::string>& approvedCertificates,
                                           const std::vector<Attempt>& attempts,
                                           const std::vector<Enrollment>& enrollments, const Learner& learner,
                                           const std::vector<Progress>& progress)
{
    // All or nothing: a restore cut short would leave a learner without its history, and the next
    // attempt would add a second learner row beside it.
    sqlite::Transaction tx(db_);
    saveLearner(learner);
    // Sets the flag whatever `learner.synced` says, so the restored learner is not taken for one
    // still to be sent. It has to follow saveLearner, which writes the flag as given.
    markLearnerSynced();
    for (const auto& p : progress)
        saveProgress(p);
    for (const auto& a : attempts)
        saveAttempt(a);
    // Enrolments are forced to synced here, whereas the attempts and progress above are stored
    // with the flag each record carries.
    for (const auto& e : enrollments)
        insertEnrollment(e, true);
    // Replaces the stored decisions with these approvals. The empty second list means no enrolment
    // restored above is withdrawn by this call.
    saveStaffDecisions(approvedCertificates, {});
    tx.commit();
}

void LearningRepository::wipeLearnerData()
{
    // Removes everything tied to the learner in one transaction. Courses, resource rows and
    // reference lists stay, so the cached course list remains valid.
    sqlite::Transaction tx(db_);
    for (const char* table : {"attempts", "progress", "placement_submissions", "enrollments", "sessions",
                              "staff_decisions", "learner"})
        db_.exec(std::string("DELETE FROM ") + table);
    // In LIKE the underscore stands for any single character, so 'sync_%' also matches
    // "sync.lastSuccessAt", and lastSuccessfulSync is empty after a wipe. Settings whose keys
    // match neither pattern are kept.
    db_.exec("DELETE FROM kv WHERE key LIKE 'sync_%' OR key LIKE 'learner_%'");
    tx.commit();
}

} // namespace quillora
