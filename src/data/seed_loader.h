#pragma once

#include "data/learning_repository.h"

#include <functional>
#include <string>

namespace quillora {

// Returns the text of a named application asset ("assets/seed/courses.json"); throws when the
// asset is missing. The application passes its resource bundle, tests a folder on disk.
using AssetLoader = std::function<std::string(const std::string& name)>;

inline constexpr const char* kReferenceSeedAsset = "assets/seed/reference.json";
inline constexpr const char* kCoursesSeedAsset = "assets/seed/courses.json";

// Fills a profile's empty reference lists and course table from the shipped assets, so that a
// learner can register and study on a machine that has never been online.
class SeedLoader {
public:
    SeedLoader(LearningRepository& repository, AssetLoader loadAsset)
        : repository_(repository), loadAsset_(std::move(loadAsset))
    {
    }

    void seedIfEmpty();

private:
    LearningRepository& repository_;
    AssetLoader loadAsset_;
};

// Gives a learner who studied before enrolments existed an enrolment in every course worked on.
// Runs once per profile database; returns how many enrolments it created.
int migrateExistingLearnerEnrollments(LearningRepository& repository);

// What opening a profile does with its content, in order: seeds an empty database, warms the
// course cache, then migrates the enrolments of learners from before enrolments existed.
void prepareProfileContent(LearningRepository& repository, const AssetLoader& loadAsset);

} // namespace quillora
