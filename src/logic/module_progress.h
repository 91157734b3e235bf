#pragma once

// How far a learner is in one module, as every screen shows it. A module may hold several progress
// records (two devices, a restore): their completed lessons are joined, so that no screen can pick
// a different one of them and show another figure.

#include "logic/course_structure.h"
#include "models/activity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

struct ModuleProgress {
    // The union of the module's records: the first record's lessons in their stored order, then
    // those only later records hold. Ids that are no longer lessons of the module are kept (they
    // are carried forward when the record is rewritten) but do not count.
    std::vector<std::string> completedLessonIds;
    IdSet completedLessons;
    IdSet passedQuizzes; // by each quiz's own pass rule
    std::int64_t percent = 0;
    std::optional<std::string> lastAccessAt; // the latest of the records; none without a record
    std::optional<std::string> recordId;     // the first record, which keeps being rewritten
    std::int64_t storedPercent = 0;          // what that record holds today
    std::vector<std::string> storedLessonIds;

    // The stored record says something else than the figure shown (content changed, an attempt
    // or another record arrived): it must be rewritten before it is sent.
    bool storedRecordStale() const;
};

// `records`: every progress record of the profile, in stored order (those of other modules are
// skipped); `best`: the learner's best percentage per quiz.
ModuleProgress moduleProgressOf(const Course& course, const std::vector<Progress>& records,
                                const BestPercentages& best);

} // namespace quillora
