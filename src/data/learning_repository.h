#pragma once

#include "data/sqlite.h"
#include "logic/clock.h"
#include "logic/course_structure.h"
#include "models/activity.h"
#include "models/course.h"
#include "models/course_resource.h"
#include "models/learner.h"
#include "models/reference.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora {

// Records not yet accepted by the server, by kind.
struct UnsyncedRecords {
    std::vector<Attempt> attempts;
    std::vector<Enrollment> enrollments;
    std::vector<Progress> progress;
    std::vector<Session> sessions;

    std::size_t total() const
    {
        return attempts.size() + enrollments.size() + progress.size() + sessions.size();
    }
};

struct PlacementSubmission {
    std::map<std::string, std::string> answers; // question id -> chosen option id
    std::string courseId;
    std::string learnerId;
};

// Attempts of one learner grouped by quiz, quizzes in order of first appearance.
// What a quiz page shows of a learner's history with one quiz.
struct QuizHistory {
    int count = 0;
    std::int64_t bestPercentage = 0;
    std::optional<Attempt> latest; // by finishing time; the first written of equal ones
};

struct AttemptsByQuiz {
    std::vector<std::string> quizOrder;
    std::map<std::string, std::vector<Attempt>> byQuiz;

    const std::vector<Attempt>& of(const std::string& quizId) const;
};

// The one data-access object over a profile's database. Not thread-safe: each thread that works
// on a profile (the interface, the synchronisation worker) has its own connection and repository.
class LearningRepository {
public:
    explicit LearningRepository(sqlite::Connection& db, const Clock& clock = SystemClock::instance());

    sqlite::Connection& database() { return db_; }

    // Learner
    std::optional<Learner> getCurrentLearner();
    void saveLearner(const Learner& learner);
    void markLearnerSynced();
    // Moves the learner and every activity record to a new id, in one transaction.
    void setLearnerId(const std::string& oldId, const std::string& newId);

    // Reference lists
    std::vector<Administration> listAdministrations();
    std::vector<Region> listRegions();
    void upsertReference(const std::vector<Administration>& administrations,
                         const std::vector<Region>& regions);

    // Courses. The list is decoded once and cached until the table changes.
    CourseList listCourses();
    // Stores the courses, removes the deleted ones with their progress and resource rows;
    // returns the local paths of the removed resources' downloaded files.
    std::vector<std::string> upsertCourses(const std::vector<Course>& courses);

    // Attempts
    void saveAttempt(const Attempt& attempt);
    std::vector<Attempt> listAllAttempts();
    AttemptsByQuiz attemptsByQuiz(const std::string& learnerId);
    std::vector<Attempt> listAttemptsForQuiz(const std::string& learnerId, const std::string& quizId);
    // The count and the best percentage come from the index and only the latest attempt is
    // decoded, so a long history opens as fast as a short one. An attempt whose percentage is not
    // an integer raises DecodeError, as reading it in full would.
    QuizHistory quizHistory(const std::string& learnerId, const std::string& quizId);
    // The learner's best percentage per quiz, computed by the database from the stored attempts
    // without decoding them: what the pass rule and the averages need, at a fraction of the cost
    // of reading a long history. The second form looks only at the given quizzes (one course's).
    // An attempt looked at whose percentage is not an integer raises DecodeError, as reading it in
    // full would.
    BestPercentages bestPercentageByQuiz(const std::string& learnerId);
    BestPercentages bestPercentageByQuiz(const std::string& learnerId, const std::vector<std::string>& quizIds);
    // The same over every stored attempt, whoever made it: what the rewards count.
    BestPercentages bestPercentageByQuizOfAnyLearner();
    // The quizzes the learner attempted, in the order of their first attempt, from the id columns.
    std::vector<std::string> attemptedQuizIds(const std::string& learnerId);

    // Progress and sessions
    void saveProgress(const Progress& progress);
    // One record per learner and course, merging duplicates.
    std::vector<Progress> listProgress();
    void saveSession(const Session& session);
    std::vector<Session> listSessions();
    // The UTC calendar days ("YYYY-MM-DD", the first ten characters of the stored time) on which a
    // session started or an attempt finished, each once, in no particular order, computed by the
    // database without the rows being read into records: a record whose JSON lacks the time
    // counts no day.
    std::vector<std::string> activityDays();
    // Sessions of a positive length started at or after `from` (compared as text, so a date
    // "YYYY-MM-DD" takes that whole day), read from the index.
    std::vector<StudySpan> studySpansSince(const std::string& from);

    // Enrolments
    Enrollment enroll(const std::string& learnerId, const std::string& courseId);
    std::optional<Enrollment> unenroll(const std::string& learnerId, const std::string& courseId);
    std::set<std::string> activeEnrollmentCourseIds(const std::string& learnerId);
    // Writes the enrolment as it is, its synced flag included (a copy taken from another
    // computer's copy of the profile).
    void saveEnrollment(const Enrollment& enrollment) { insertEnrollment(enrollment, enrollment.synced); }

    // Staff decisions
    void saveStaffDecisions(const std::vector<std::string>& approved,
                            const std::vector<std::string>& withdrawn);
    std::set<std::string> approvedCertificateCourseIds();
    std::set<std::string> staffWithdrawnCourseIds();

    // Synchronisation bookkeeping
    UnsyncedRecords getUnsynced();
    // Every unsynced record, enrolments included.
    std::size_t countUnsynced();
    // Unsynced attempts, progress records and sessions: the learner's own work waiting to be sent.
    std::size_t countUnsyncedActivity();
    void markSynced(const std::vector<std::string>& ids);

    // Placement submissions
    void savePlacementSubmission(const std::map<std::string, std::string>& answers,
                                 const std::string& courseId, const std::string& learnerId,
                                 const std::string& submittedAt);
    std::vector<PlacementSubmission> pendingPlacementSubmissions();
    void markPlacementSubmissionSynced(const std::string& courseId);
    void retargetPlacementSubmissions(const std::string& learnerId);

    // Restore and erase
    bool hasNoLocalHistory();
    void restoreFromServer(const std::vector<std::string>& approvedCertificates,
                           const std::vector<Attempt>& attempts, const std::vector<Enrollment>& enrollments,
                           const Learner& learner, const std::vector<Progress>& progress);
    void wipeLearnerData();

    // Resources
    std::vector<LocalResource> listResources(const std::string& courseId);
    void upsertResources(const std::vector<CourseResource>& resources);
    std::vector<std::string> deleteResources(const std::vector<std::string>& ids);
    void setResourceLocalPath(const std::string& id, const std::string& path);
    void clearResourceLocalPath(const std::string& id);

    // Settings store
    std::optional<std::string> getSetting(const std::string& key);
    void setSetting(const std::string& key, const std::string& value);
    std::int64_t getCursor(const std::string& key);
    void setCursor(const std::string& key, std::int64_t value);
    // When this profile last synchronised completely, kept for the account screen; none before
    // its first successful run.
    void recordSuccessfulSync();
    std::optional<TimePoint> lastSuccessfulSync();

private:
    std::string localNow() const;
    void insertEnrollment(const Enrollment& enrollment, bool synced);
    std::vector<Enrollment> selectEnrollments(const std::string& where, const std::vector<std::string>& args);
    // Runs `sql` (holding one "%IN%" marker) once per chunk of ids small enough for SQLite's
    // limit on bound variables. Callers wrap it in a transaction when it must be atomic.
    void forEachIdChunk(const std::vector<std::string>& ids, const std::string& sql,
                        const std::function<void(sqlite::Statement&)>& onStatement);
    bool coursesChangedElsewhere();

    sqlite::Connection& db_;
    const Clock& clock_;
    CourseList courseCache_;
    std::int64_t courseCacheDataVersion_ = -1;
};

} // namespace quillora
