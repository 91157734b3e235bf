/*
 * Creates a data folder with three learners, each with a seeded database of their own, then
 * registers them. For each one, seedProfile opens the database, loads the programme, saves the
 * learner and returns the registry entry. Learners past the placement also get progress and
 * attempts, and addHistory can add a year of work to that. Seeding has to come first, because the
 * activity records take their course, lesson and quiz ids from the stored programme. Times are
 * counted back from one reading of the clock.
 */
#include "demo_data.h"

#include "app/app_assets.h"
#include "data/database.h"
#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "data/seed_loader.h"
#include "logic/clock.h"
#include "logic/ids.h"
#include "logic/iso_time.h"

#include <filesystem>

namespace quillora::demo {

namespace {

// Marked as synced and created at a fixed date; only the id is new on each run.
Learner demoLearner(const std::string& name, const std::string& phone, const std::string& matricule)
{
    Learner learner;
    learner.id = newId();
    learner.fullName = name;
    learner.phone = phone;
    learner.matricule = matricule;
    learner.administrationId = "minfi";
    learner.regionId = "centre";
    learner.jobTitle = "Chef de service informatique";
    learner.createdAt = "2024-04-02T08:30:00.000Z";
    learner.synced = true;
    return learner;
}

// A year of the learner's work over the whole programme, written in one transaction.
void addHistory(LearningRepository& repo, const Learner& learner, const DemoFolderOptions& options, TimePoint now)
{
    const CourseList courses = repo.listCourses();
    std::vector<std::string> quizIds;
    std::vector<std::string> lessonIds;
    for (const Course& course : *courses) {
        for (const Quiz& quiz : course.quizzes)
            quizIds.push_back(quiz.id);
        for (const Lesson& lesson : course.lessons)
            lessonIds.push_back(lesson.id);
    }
    // Both lists are used below as the divisor of a remainder, so neither may be empty. Returning
    // here also leaves the modules without enrollments.
    if (quizIds.empty() || lessonIds.empty())
        return;
    auto stamp = [now](int minutesAgo) { return formatUtcIso(now - std::chrono::minutes(minutesAgo)); };
    // With 20,000 attempts and 40,000 sessions, letting SQLite commit each write by itself would
    // be very slow.
    sqlite::Transaction tx(repo.database());
    int index = 0;
    for (const Course& course : *courses) {
        // The first module was already enrolled by seedProfile, so enroll meets that pair a second
        // time.
        repo.enroll(learner.id, course.id);
        // One record made here and one restored from the server, as a reinstalled computer has.
        for (int copy = 0; copy < 2; ++copy) {
            std::vector<std::string> done;
            // The lesson count varies by module and copy: the fourth module (index 3) gets 3
            // lessons in the first record and 4 in the second, or fewer if it has fewer.
            for (std::size_t i = 0; i < course.lessons.size() && i < static_cast<std::size_t>(index % 4 + copy); ++i)
                done.push_back(course.lessons[i].id);
            // Modules lie 997 minutes apart and the two copies one minute: the third module is
            // stamped 1994 and 1995 minutes back, with 0 and 10 percent.
            repo.saveProgress(Progress{newId(), learner.id, course.id, done, copy * 10, stamp(index * 997 + copy), true});
        }
        ++index;
    }
    constexpr int kMinutesInYear = 525'600;
    for (int i = 0; i < options.historyAttempts; ++i) {
        Attempt attempt;
        attempt.id = newId();
        attempt.learnerId = learner.id;
        // Cycles through the quizzes, so the attempts spread evenly over the programme.
        attempt.quizId = quizIds[static_cast<std::size_t>(i) % quizIds.size()];
        attempt.maxScore = 5;
        // Scores run 0 to 5 and start again, so percentages run 0 to 100 in steps of 20.
        attempt.score = i % 6;
        attempt.percentage = attempt.score * 20;
        // Whole-minute steps: 20,000 attempts give 525,600 / 20,000 = 26 minutes, so the last lies
        // 519,974 minutes back, just inside the year. The extra 5 minutes match the 300 seconds of
        // durationSec. A count of zero skips the loop, so the division is never by zero.
        attempt.startedAt = stamp(kMinutesInYear / options.historyAttempts * i + 5);
        attempt.finishedAt = stamp(kMinutesInYear / options.historyAttempts * i);
        attempt.durationSec = 300;
        attempt.synced = true;
        repo.saveAttempt(attempt);
    }
    for (int i = 0; i < options.historySessions; ++i) {
        Session session;
        session.id = newId();
        session.learnerId = learner.id;
        session.lessonId = lessonIds[static_cast<std::size_t>(i) % lessonIds.size()];
        session.startedAt = stamp(kMinutesInYear / options.historySessions * i);
        // Lengths run from 60 to 959 seconds, then repeat.
        session.durationSec = 60 + i % 900;
        session.synced = true;
        repo.saveSession(session);
    }
    tx.commit();
}

// history has an effect only when placementDone is set and the programme has a course. The
// returned profile is not registered here; the caller does that.
LearnerProfile seedProfile(const std::string& dataDir, LearnerProfile profile, const Learner& learner,
                           bool placementDone, int unsyncedAttempts, TimePoint lastUse,
                           const DemoFolderOptions* history = nullptr)
{
    sqlite::Connection db = openAppDatabase(dataDir, profile.dbFile);
    LearningRepository repo(db);
    SeedLoader(repo, readAppAsset).seedIfEmpty();
    repo.saveLearner(learner);
    repo.markLearnerSynced();
    if (placementDone)
        repo.setSetting("placement_global_done", "true");

    const CourseList courses = repo.listCourses();
    if (!courses->empty() && placementDone) {
        const Course& first = courses->front();
        repo.enroll(learner.id, first.id);
        std::vector<std::string> done;
        // At most three lessons; a shorter module simply gives fewer. The 40 percent saved below
        // is fixed, not worked out from them.
        for (std::size_t i = 0; i < first.lessons.size() && i < 3; ++i)
            done.push_back(first.lessons[i].id);
        repo.saveProgress(Progress{newId(), learner.id, first.id, done, 40, formatUtcIso(lastUse), true});
        for (int i = 0; i < unsyncedAttempts && !first.quizzes.empty(); ++i) {
            Attempt attempt;
            attempt.id = newId();
            attempt.learnerId = learner.id;
            attempt.quizId = first.quizzes.front().id;
            // The default three attempts score 3, 4 and 5 of 5, so 60, 80 and 100 percent. Unlike
            // in addHistory, synced is not set to true.
            attempt.score = 3 + i;
            attempt.maxScore = 5;
            attempt.percentage = (3 + i) * 20;
            attempt.startedAt = formatUtcIso(lastUse);
            attempt.finishedAt = formatUtcIso(lastUse);
            attempt.durationSec = 240;
            repo.saveAttempt(attempt);
        }
        if (history)
            addHistory(repo, learner, *history, lastUse);
    }
    return profile.withLearner(learner, lastUse);
}

} // namespace

void buildDemoFolder(const std::string& dataDir, const DemoFolderOptions& options)
{
    // The folder has to exist before SQLite can create a database in it.
    std::filesystem::create_directories(dataDir);
    const TimePoint now = SystemClock::instance().now();
    using std::chrono::hours;

    LearnerProfile first = ProfileRegistry::newProfile();
    // A fixed name in place of the new profile's own, so that the dashboard shaping code can find
    // this database again.
    first.dbFile = kFirstProfileDbFile;
    first = seedProfile(dataDir, first, demoLearner("Awa Ngono", "+237 699 00 11 22", "MINFI-20417"), true,
                        options.unsyncedAttempts, now - hours(2), &options);
    const LearnerProfile second = seedProfile(
        dataDir, ProfileRegistry::newProfile(),
        demoLearner("Jean-Paul Mbarga Essomba", "677 12 34 56", "MINPOSTEL-0093"), false, 0, now - hours(30));
    LearnerProfile third = seedProfile(dataDir, ProfileRegistry::newProfile(),
                                       demoLearner("Chantal Abena", "", ""), false, 0, now - hours(200));
    // Cleared on the registry entry, after the learner was saved with empty strings, so the entry
    // holds no value at all.
    third.phone.reset();
    third.matricule.reset();

    ProfileRegistry registry(FileProfileStore::inFolder(dataDir));
    // Remembered from the oldest use to the latest: 200, 30, then 2 hours ago.
    registry.remember(third);
    registry.remember(second);
    registry.remember(first);
    registry.setActive(options.firstProfileActive ? std::optional(first.id) : std::nullopt);
}

} // namespace quillora::demo
