/*
 * Rewrites the activity in the first demo profile so that its dashboard shows a chosen state. The
 * folder must already hold that profile with a learner and a programme. Shaper keeps the open
 * database, the learner, the courses and one clock reading; shapeDashboard clears the old
 * activity, enrolls the learner, then adds what the state needs. Modules are addressed by their
 * position in the course list. Community links are plain settings and need no Shaper.
 */
#include "demo_states.h"

#include "data/database.h"
#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "logic/clock.h"
#include "logic/ids.h"
#include "logic/iso_time.h"

#include <algorithm>
#include <chrono>

namespace quillora::demo {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

// Upper limit on enrolled modules; a shorter programme enrolls what it has.
constexpr std::size_t kModules = 5;

class Shaper {
public:
    // The current learner is dereferenced without a check, so the database must already hold one.
    explicit Shaper(const std::string& dataDir)
        : m_db(openAppDatabase(dataDir, kFirstProfileDbFile)), m_repo(m_db), m_learner(*m_repo.getCurrentLearner()),
          m_courses(m_repo.listCourses()), m_now(SystemClock::instance().now())
    {
    }

    // Enrollments, settings and the programme itself stay. Table names cannot be bound as SQL
    // parameters, hence the joined text.
    void clearActivity()
    {
        for (const char* table : {"attempts", "progress", "sessions"})
            m_db.exec(std::string("DELETE FROM ") + table);
    }
    void enrollAll()
    {
        for (std::size_t i = 0; i < std::min(kModules, m_courses->size()); ++i)
            m_repo.enroll(m_learner.id, (*m_courses)[i].id);
    }
    std::size_t enrolled() const { return std::min(kModules, m_courses->size()); }

    // Some lessons of the module done, the last one `ago` ago.
    void lessons(std::size_t module, std::size_t count, std::chrono::system_clock::duration ago,
                 std::int64_t percent = 0)
    {
        // The position is not checked, so callers must name a module that exists.
        const Course& course = (*m_courses)[module];
        std::vector<std::string> done;
        // A count above the module's size means all of its lessons; complete() relies on this with
        // 1000.
        for (std::size_t i = 0; i < std::min(count, course.lessons.size()); ++i)
            done.push_back(course.lessons[i].id);
        // The percentage is stored as passed, not derived from the lessons, so it stays 0 when the
        // caller leaves it out.
        m_repo.saveProgress(Progress{newId(), m_learner.id, course.id, done, percent, formatUtcIso(m_now - ago), true});
    }
    void passQuizzes(std::size_t module, std::int64_t percentage)
    {
        for (const Quiz& quiz : (*m_courses)[module].quizzes) {
            Attempt attempt;
            attempt.id = newId();
            attempt.learnerId = m_learner.id;
            attempt.quizId = quiz.id;
            attempt.percentage = percentage;
            // With a maximum of 100, score and percentage are the same number.
            attempt.score = percentage;
            attempt.maxScore = 100;
            attempt.startedAt = formatUtcIso(m_now - days(1));
            attempt.finishedAt = attempt.startedAt;
            attempt.synced = true;
            m_repo.saveAttempt(attempt);
        }
    }
    void complete(std::size_t module, std::chrono::system_clock::duration ago)
    {
        lessons(module, 1000, ago, 100);
        passQuizzes(module, 90);
    }
    void study(int daysAgo, int minutesLong)
    {
        Session session;
        session.id = newId();
        session.learnerId = m_learner.id;
        // The extra hour puts today's session in the past: 35 minutes on day 0 ended 25 minutes
        // ago.
        session.startedAt = formatUtcIso(m_now - days(daysAgo) - hours(1));
        session.durationSec = minutesLong * 60;
        session.synced = true;
        m_repo.saveSession(session);
    }

private:
    // Members are set up in this order: the repository needs the connection, and the learner and
    // courses are read through the repository.
    sqlite::Connection m_db;
    LearningRepository m_repo;
    Learner m_learner;
    CourseList m_courses;
    TimePoint m_now;
};

} // namespace

void shapeDashboard(const std::string& dataDir, DashboardState state)
{
    Shaper shaper(dataDir);
    // Clearing first makes the result independent of earlier shaping, so one folder can serve
    // several states in turn.
    shaper.clearActivity();
    shaper.enrollAll();
    switch (state) {
    case DashboardState::allNew:
        break;
    case DashboardState::inProgress:
        // Needs at least three modules: the third complete, the first and second begun.
        shaper.complete(2, days(5));
        shaper.lessons(0, 3, hours(2));
        shaper.passQuizzes(0, 62);
        shaper.lessons(1, 1, days(2));
        // Pairs of days ago and minutes: today and yesterday, then gaps, with two sessions more
        // than a week old.
        for (const auto& [day, length] : {std::pair{0, 35}, std::pair{1, 50}, std::pair{3, 20}, std::pair{5, 75},
                                          std::pair{8, 40}, std::pair{12, 25}})
            shaper.study(day, length);
        break;
    case DashboardState::allDone:
        // Completion dates step back a day per module, so five modules end 1 to 5 days ago.
        for (std::size_t i = 0; i < shaper.enrolled(); ++i)
            shaper.complete(i, days(static_cast<int>(i) + 1));
        shaper.study(2, 45);
        break;
    case DashboardState::streak:
        shaper.complete(0, days(1));
        // Adds a second attempt at each quiz, 100 percent beside the 90 from complete(), both with
        // the same time.
        shaper.passQuizzes(0, 100);
        shaper.lessons(1, 4, hours(3));
        // One session on each of seven days, from 20 minutes today up to 20 + 9 * 6 = 74 on the
        // earliest.
        for (int day = 0; day < 7; ++day)
            shaper.study(day, 20 + 9 * day);
        break;
    }
}

void addCommunityLinks(const std::string& dataDir)
{
    sqlite::Connection db = openAppDatabase(dataDir, kFirstProfileDbFile);
    LearningRepository repo(db);
    repo.setSetting("community.whatsapp", "https://chat.whatsapp.com/quillora-programme");
    repo.setSetting("community.telegram", "https://t.me/quillora_programme");
}

} // namespace quillora::demo
