/*
 * Checks two jobs on a repository supplied by the shared fixture: filling an empty profile from
 * named assets, and enrolling existing learners in courses they already worked in. The seeding
 * tests hand SeedLoader an in-memory asset source, so they can count reads and feed it broken
 * text. The migration tests store learners, progress and attempts first, then compare the returned
 * number of new enrolments with what the repository holds.
 */
#include "data/seed_loader.h"
#include "support/repository_fixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace quillora;
using quillora::testing::RepositoryTest;

namespace {

// Serves assets from a map and counts how often each is read.
struct FakeAssets {
    std::map<std::string, std::string> texts;
    // Counted before the lookup, so a read of a missing asset is included.
    std::map<std::string, int> reads;

    AssetLoader loader()
    {
        // Captures this: the FakeAssets object must stay in place and outlive the SeedLoader that
        // holds the function.
        return [this](const std::string& name) {
            ++reads[name];
            auto it = texts.find(name);
            if (it == texts.end())
                throw std::runtime_error("missing asset " + name);
            return it->second;
        };
    }
};

const char* kReference =
    R"({"administrations":[{"id":"minfi","name":{"fr":"Ministère des Finances","en":"Ministry of Finance"},
  "group":{"fr":"Ministères","en":"Ministries"},"version":1}],
  "regions":[{"id":"centre","name":{"fr":"Centre","en":"Centre"},"version":1}]})";

std::string coursesAsset(const std::vector<Course>& courses)
{
    Json json = Json::object();
    json["courses"] = Json::array();
    for (const auto& c : courses)
        json["courses"].push_back(c.toJson());
    return json.dump();
}

} // namespace

using SeedLoaderTest = RepositoryTest;
using EnrollmentMigration = RepositoryTest;

TEST_F(SeedLoaderTest, FillsEmptyProfileOnceAndNeverAdds)
{
    FakeAssets assets;
    assets.texts[kReferenceSeedAsset] = kReference;
    assets.texts[kCoursesSeedAsset] = coursesAsset({course("prog-m1"), course("old", {}, true)});
    SeedLoader seed(repo, assets.loader());
    seed.seedIfEmpty();
    EXPECT_EQ(repo.listAdministrations().size(), 1u);
    EXPECT_EQ(repo.listRegions().size(), 1u);
    EXPECT_EQ(repo.listCourses()->size(), 1u); // the deleted one is not stored

    // The first call stored an administration, a region and a course, so this one must not open
    // either asset: both counts stay at 1.
    seed.seedIfEmpty();
    EXPECT_EQ(assets.reads[kReferenceSeedAsset], 1);
    EXPECT_EQ(assets.reads[kCoursesSeedAsset], 1);
}

TEST_F(SeedLoaderTest, EmptyCoursesArrayIsReadAgainNextTime)
{
    FakeAssets assets;
    // A null list and an absent regions member both count as empty lists here, not as errors.
    assets.texts[kReferenceSeedAsset] = R"({"administrations":null})";
    assets.texts[kCoursesSeedAsset] = R"({"courses":[]})";
    SeedLoader seed(repo, assets.loader());
    seed.seedIfEmpty();
    // The first call left no course stored, so the courses text is read a second time.
    seed.seedIfEmpty();
    EXPECT_EQ(assets.reads[kCoursesSeedAsset], 2);
    EXPECT_TRUE(repo.listRegions().empty());
}

TEST_F(SeedLoaderTest, BrokenAssetsFailWithoutWriting)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"not json", "{"},
        {"not an object", "[]"},
        {"element does not decode", R"({"administrations":[{"id":"x","name":{},"version":"1"}]})"},
    };
    for (const auto& [name, text] : cases) {
        FakeAssets assets;
        assets.texts[kReferenceSeedAsset] = text;
        SeedLoader seed(repo, assets.loader());
        EXPECT_ANY_THROW(seed.seedIfEmpty()) << name;
        EXPECT_TRUE(repo.listAdministrations().empty()) << name;
    }
    FakeAssets missing;
    EXPECT_ANY_THROW(SeedLoader(repo, missing.loader()).seedIfEmpty());
}

TEST_F(EnrollmentMigration, NoLearnerOnlyWritesFlag)
{
    EXPECT_EQ(migrateExistingLearnerEnrollments(repo), 0);
    EXPECT_EQ(repo.getSetting("enrollmentMigrationDone"), "done");
}

TEST_F(EnrollmentMigration, EnrolsInWorkedCoursesOnce)
{
    repo.upsertCourses({course("A", {"qa"}), course("B", {"qb"})});
    repo.saveLearner(learner("u"));
    repo.saveProgress(progress("p", "u", "A", 20));
    // The course is found through the id qb, which belongs to B; q-unknown belongs to no stored
    // course and adds nothing.
    repo.saveAttempt(attempt("a1", "u", "qb"));
    repo.saveAttempt(attempt("a2", "u", "q-unknown"));
    // No learner named someone is saved, so this attempt must not add a third enrolment to A and B
    // for u.
    repo.saveAttempt(attempt("a3", "someone", "qa"));

    EXPECT_EQ(migrateExistingLearnerEnrollments(repo), 2);
    const auto enrolled = repo.getUnsynced().enrollments;
    ASSERT_EQ(enrolled.size(), 2u);
    EXPECT_EQ(repo.activeEnrollmentCourseIds("u"), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(migrateExistingLearnerEnrollments(repo), 0);
}

TEST_F(EnrollmentMigration, WithdrawnCourseIsEnrolledAgain)
{
    repo.upsertCourses({course("A")});
    repo.saveLearner(learner("u"));
    repo.enroll("u", "A");
    repo.unenroll("u", "A");
    // Progress outweighs the earlier withdrawal: the migration counts one enrolment and A is
    // active again.
    repo.saveProgress(progress("p", "u", "A", 20));
    EXPECT_EQ(migrateExistingLearnerEnrollments(repo), 1);
    EXPECT_EQ(repo.activeEnrollmentCourseIds("u"), std::set<std::string>{"A"});
}
