#pragma once

#include "data/learning_repository.h"
#include "models/learner.h"
#include "models/placement.h"

#include <QThreadPool>

#include <optional>
#include <string>
#include <vector>

namespace quillora {

// The open profile's learning records, what new records are named with, and the placement tests
// shipped with the application: what screens read and write.
class LearningData {
public:
    virtual ~LearningData() = default;

    // The open profile's repository; null while no profile is open.
    virtual LearningRepository* repository() = 0;
    // Where reads away from the interface thread run, each over a read-only connection of its
    // own; closing the profile waits for them. Null while no profile is open.
    virtual QThreadPool* backgroundReads() { return QThreadPool::globalInstance(); }
    virtual std::optional<Learner> currentLearner() = 0;
    virtual std::string newId() = 0;

    // The sections of the placement test shipped with the application; empty when it cannot be read.
    virtual std::vector<PlacementSectionData> placementSections() = 0;
    // The placement test of one module (its first section in the test), or none.
    virtual std::optional<PlacementSectionData> placementSection(const std::string& courseId) = 0;
};

} // namespace quillora
