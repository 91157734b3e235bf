#pragma once

// The placement test asset, and the learner's placement advice kept in the profile's settings
// with the answers queued for the server.

#include "data/learning_repository.h"
#include "data/seed_loader.h"
#include "logic/clock.h"
#include "models/placement.h"

#include <optional>
#include <string>
#include <vector>

namespace quillora {

inline constexpr const char* kPlacementAsset = "assets/seed/placement.json";
inline constexpr const char* kPlacementAdviceSetting = "placement_advice";
inline constexpr const char* kPlacementGlobalDoneSetting = "placement_global_done";

// Every section of the placement asset in file order; empty when the asset is missing or
// malformed.
std::vector<PlacementSectionData> loadPlacementSections(const AssetLoader& loadAsset);

// The first section of the module, or none (no such section, missing or malformed asset).
std::optional<PlacementSectionData> loadPlacementSection(const AssetLoader& loadAsset,
                                                         const std::string& courseId);

// Stateless view over the repository; create one where needed.
class PlacementStore {
public:
    explicit PlacementStore(LearningRepository& repository, const Clock& clock = SystemClock::instance())
        : repository_(repository), clock_(clock)
    {
    }

    // The stored advice, one entry per course in stored order (a repeated course keeps its first
    // position and its last value). Absent or unreadable advice reads as none.
    std::vector<PlacementModuleAdvice> localAdvice();
    std::optional<PlacementModuleAdvice> adviceFor(const std::string& courseId);
    // Advice is stored for every one of the courses; false for an empty list.
    bool hasTakenGlobal(const std::vector<std::string>& courseIds);

    // Grades a module test, stores its advice and queues its answers; returns the advice.
    PlacementModuleAdvice submit(const PlacementAnswers& answers, const std::string& learnerId,
                                 const PlacementSectionData& section);
    // Grades the global test section by section. A module placed earlier keeps its advice and
    // queues nothing new. Returns one advice per section, in section order.
    std::vector<PlacementModuleAdvice> submitGlobal(const PlacementAnswers& answers,
                                                    const std::string& learnerId,
                                                    const std::vector<PlacementSectionData>& sections);
    // Replaces all stored advice with the server's, unless the server's holds no module.
    void adoptServerAdvice(const PlacementAdvice& advice);

    // Whether the global placement counts as done from what the device holds: it was submitted
    // (or had no questions), or advice exists for every stored course. The server's advice is
    // consulted by the caller when this is false.
    bool globalDoneLocally();

private:
    void writeAdvice(std::vector<PlacementModuleAdvice> modules, const std::string& submittedAt);

    LearningRepository& repository_;
    const Clock& clock_;
};

// The device's part of deciding whether the global placement is done for this learner: never
// without a learner.
bool globalPlacementDoneOnDevice(LearningRepository& repository, const Learner* learner);

} // namespace quillora
