#pragma once

// Uniting two copies of one learner's profile: the database of this computer and a copy that
// went on living elsewhere (carried here in a profile file).

#include "data/learning_repository.h"
#include "logic/clock.h"

#include <cstddef>
#include <string>

namespace quillora {

struct MergeSummary {
    std::size_t attempts = 0;
    std::size_t sessions = 0;
    std::size_t enrollments = 0;
    std::size_t placementSubmissions = 0;
    std::size_t progress = 0;  // progress records added from the other copy
    std::size_t recomputed = 0; // courses whose progress was recomputed from the union

    std::size_t added() const { return attempts + sessions + enrollments + placementSubmissions + progress; }
};

// Adds to `repository` the records of the database at `otherPath` (closed; opened read-only here)
// that it lacks, in one transaction. Attempts, sessions, enrolments and placement answers are
// never edited in place, so a record with the same id is the same record: it is kept once, and
// marked synced when either copy had it synced. An enrolment withdrawn on one side and not on
// the other keeps its latest state, with that state's synced flag. Progress records are united
// and then recomputed for every course that gained anything. Everything from the other copy is
// filed under this copy's learner, unless only the other copy's learner reached the server: its
// id, known to the server, then becomes the learner's id here too. Settings, cursors, content and
// staff decisions stay this computer's.
MergeSummary mergeProfileCopy(LearningRepository& repository, const std::string& otherPath,
                              const Clock& clock = SystemClock::instance());

} // namespace quillora
