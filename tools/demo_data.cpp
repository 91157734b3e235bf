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

LearnerProfile seedProfile(const std::string& dataDir, LearnerProfile profile, const Learner& learner,
                           bool placementDone, int unsyncedAttempts, TimePoint lastUse)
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
        for (std::size_t i = 0; i < first.lessons.size() && i < 3; ++i)
            done.push_back(first.lessons[i].id);
        repo.saveProgress(Progress{newId(), learner.id, first.id, done, 40, formatUtcIso(lastUse), true});
        for (int i = 0; i < unsyncedAttempts && !first.quizzes.empty(); ++i) {
            Attempt attempt;
            attempt.id = newId();
            attempt.learnerId = learner.id;
            attempt.quizId = first.quizzes.front().id;
            attempt.score = 3 + i;
            attempt.maxScore = 5;
            attempt.percentage = (3 + i) * 20;
            attempt.startedAt = formatUtcIso(lastUse);
            attempt.finishedAt = formatUtcIso(lastUse);
            attempt.durationSec = 240;
            repo.saveAttempt(attempt);
        }
    }
    return profile.withLearner(learner, lastUse);
}

} // namespace

void buildDemoFolder(const std::string& dataDir, const DemoFolderOptions& options)
{
    std::filesystem::create_directories(dataDir);
    const TimePoint now = SystemClock::instance().now();
    using std::chrono::hours;

    LearnerProfile first = ProfileRegistry::newProfile();
    first.dbFile = kFirstProfileDbFile;
    first = seedProfile(dataDir, first, demoLearner("Awa Ngono", "+237 699 00 11 22", "MINFI-20417"), true,
                        options.unsyncedAttempts, now - hours(2));
    const LearnerProfile second = seedProfile(
        dataDir, ProfileRegistry::newProfile(),
        demoLearner("Jean-Paul Mbarga Essomba", "677 12 34 56", "MINPOSTEL-0093"), false, 0, now - hours(30));
    LearnerProfile third = seedProfile(dataDir, ProfileRegistry::newProfile(),
                                       demoLearner("Chantal Abena", "", ""), false, 0, now - hours(200));
    third.phone.reset();
    third.matricule.reset();

    ProfileRegistry registry(FileProfileStore::inFolder(dataDir));
    registry.remember(third);
    registry.remember(second);
    registry.remember(first);
    registry.setActive(options.firstProfileActive ? std::optional(first.id) : std::nullopt);
}

} // namespace quillora::demo
