#pragma once

// Sequential courses open their sections one after the other: a section opens when the gating
// quizzes of the gated sections before it are passed, and final exams open when every gating
// quiz of the course is passed. A placement recommendation lets the learner skip the first locks.

#include "logic/course_structure.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

struct SectionUnlock {
    std::set<std::string> unlockedSections; // section keys of the open sections
    bool finalUnlocked = true;
    bool sequential = false; // when false, every item is allowed

    bool allows(const CourseItem& item) const;
};

// How many gated sections a placement recommendation opens whatever has been passed:
// 2 for "passage-c2", 5 for "passage-c5", 0 for anything else and for no recommendation.
int headStartFor(const std::optional<std::string>& recommendation);

SectionUnlock computeSectionUnlock(const Course& course, const IdSet& passedQuizIds, int headStart);

// Where "Continue" leads in a module's ordered items: the first open item not yet done (a lesson
// not completed, a quiz not passed); the first item when every open item is done. 0 for no items.
std::size_t nextItemToStudy(const std::vector<CourseItem>& items, const IdSet& completedLessonIds,
                            const IdSet& passedQuizIds, const SectionUnlock& unlock);

} // namespace quillora
