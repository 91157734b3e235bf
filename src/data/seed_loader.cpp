/*
 * Fills an empty repository from JSON assets, then enrols the current learner once in the courses
 * they have already worked on. Seeding must come first, because the enrolment step needs the
 * courses to trace attempted quizzes back to them. A setting in the repository records that the
 * enrolment step is finished, so later runs leave it out.
 */
#include "data/seed_loader.h"

#include "models/json_read.h"

#include <algorithm>
#include <map>

namespace quillora {
namespace {

constexpr const char* kMigrationDoneKey = "enrollmentMigrationDone";

Json parseAssetObject(const std::string& text, const char* asset)
{
    // Malformed text throws from parse, and a root that is not an object is refused here, before
    // any key is looked up.
    Json json = Json::parse(text);
    if (!json.is_object())
        throw DecodeError(asset, "(root)", "expected an object");
    return json;
}

template <typename T> std::vector<T> readArray(const Json& root, const char* asset, const char* key)
{
    return json_read::optionalObjectArray<T>(root, asset, key, T::fromJson);
}

} // namespace

void SeedLoader::seedIfEmpty()
{
    // Reference data and courses are tested separately, so either can be seeded while the other is
    // already present. The administrations alone decide for the regions too.
    if (repository_.listAdministrations().empty()) {
        const Json root = parseAssetObject(loadAsset_(kReferenceSeedAsset), kReferenceSeedAsset);
        const auto administrations = readArray<Administration>(root, kReferenceSeedAsset, "administrations");
        const auto regions = readArray<Region>(root, kReferenceSeedAsset, "regions");
        if (!administrations.empty() || !regions.empty())
            repository_.upsertReference(administrations, regions);
    }
    if (repository_.listCourses()->empty()) {
        const Json root = parseAssetObject(loadAsset_(kCoursesSeedAsset), kCoursesSeedAsset);
        const auto courses = readArray<Course>(root, kCoursesSeedAsset, "courses");
        if (!courses.empty())
            repository_.upsertCourses(courses);
    }
}

int migrateExistingLearnerEnrollments(LearningRepository& repository)
{
    // Only the presence of the setting counts, not its value.
    if (repository.getSetting(kMigrationDoneKey))
        return 0;
    const auto learner = repository.getCurrentLearner();
    // Having no learner also completes the step, so a learner who appears later is not enrolled by
    // it.
    if (!learner) {
        repository.setSetting(kMigrationDoneKey, "done");
        return 0;
    }

    // Attempts are known by quiz id only, so this map leads back to the course. A quiz listed in
    // two courses counts for the first.
    std::map<std::string, std::string> courseOfQuiz;
    for (const auto& course : *repository.listCourses())
        for (const auto& quiz : course.quizzes)
            courseOfQuiz.emplace(quiz.id, course.id);

    std::vector<std::string> worked; // insertion order, no duplicates
    auto add = [&](const std::string& courseId) {
        if (std::find(worked.begin(), worked.end(), courseId) == worked.end())
            worked.push_back(courseId);
    };
    for (const auto& p : repository.listProgress())
        if (p.learnerId == learner->id)
            add(p.courseId);
    // Quizzes that no longer belong to a listed course are skipped. A course found through both
    // progress and attempts is added once.
    for (const auto& quizId : repository.attemptedQuizIds(learner->id))
        if (auto it = courseOfQuiz.find(quizId); it != courseOfQuiz.end())
            add(it->second);

    const auto active = repository.activeEnrollmentCourseIds(learner->id);
    int created = 0;
    // With work in A and B and an active enrolment in B, only A is enrolled and the result is 1.
    for (const auto& courseId : worked) {
        if (active.contains(courseId))
            continue;
        repository.enroll(learner->id, courseId);
        ++created;
    }
    // The marker is set last: if an enrolment throws, the next run tries again and passes over the
    // courses that are active by then.
    repository.setSetting(kMigrationDoneKey, "done");
    return created;
}

void prepareProfileContent(LearningRepository& repository, const AssetLoader& loadAsset)
{
    SeedLoader(repository, loadAsset).seedIfEmpty();
    repository.listCourses();
    migrateExistingLearnerEnrollments(repository);
}

} // namespace quillora
