/*
 * Works out which sections of a course are open, whether a given item may be opened, and which
 * item comes next. The lock state is computed in one pass over the sections in course order, then
 * consulted through allows().
 */
#include "logic/section_unlock.h"

#include "logic/placement.h"

#include <algorithm>

namespace quillora {

bool SectionUnlock::allows(const CourseItem& item) const
{
    if (!sequential)
        return true;
    if (item.quiz && isFinalExam(*item.quiz))
        return finalUnlocked;
    // An item whose section yields no key cannot be locked by section.
    if (const auto key = sectionKey(item.section()))
        return unlockedSections.contains(*key);
    return true;
}

int headStartFor(const std::optional<std::string>& recommendation)
{
    if (recommendation == kRecommendationC2)
        return 2;
    if (recommendation == kRecommendationC5)
        return 5;
    return 0;
}

SectionUnlock computeSectionUnlock(const Course& course, const IdSet& passedQuizIds, int headStart)
{
    // The default result has sequential false, so allows() accepts every item.
    if (!course.sequentialUnlock)
        return {};

    SectionUnlock unlock;
    unlock.sequential = true;
    bool open = true;
    int gatedGroups = 0;
    for (const TocGroup& group : groupItemsBySection(buildCourseItems(course))) {
        // The section is added before its own quizzes are looked at, so learners can reach the
        // quizzes that gate what follows.
        if (const auto key = sectionKey(group.section); key && open)
            unlock.unlockedSections.insert(*key);
        bool hasGatingQuiz = false;
        bool allGatingPassed = true;
        for (const CourseItem& item : group.items) {
            if (item.quiz && isGatingQuiz(*item.quiz)) {
                hasGatingQuiz = true;
                allGatingPassed = allGatingPassed && passedQuizIds.contains(item.quiz->id);
            }
        }
        // Sections without a gating quiz neither close the way nor use up the head start.
        if (!hasGatingQuiz)
            continue;
        ++gatedGroups;
        // The k-th gated group holds back what follows only once k reaches the head start, so
        // a head start of n opens the first n gated sections whatever has been passed.
        if (!allGatingPassed && gatedGroups >= headStart)
            open = false;
    }
    // With no gating quiz in the course this is true. The head start plays no part here.
    unlock.finalUnlocked = std::all_of(course.quizzes.begin(), course.quizzes.end(), [&](const Quiz& q) {
        return !isGatingQuiz(q) || passedQuizIds.contains(q.id);
    });
    return unlock;
}

std::size_t nextItemToStudy(const std::vector<CourseItem>& items, const IdSet& completedLessonIds,
                            const IdSet& passedQuizIds, const SectionUnlock& unlock)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CourseItem& item = items[i];
        // Lessons and quizzes are checked against separate sets of finished ids.
        const IdSet& done = item.isLesson() ? completedLessonIds : passedQuizIds;
        if (unlock.allows(item) && !done.contains(item.id()))
            return i;
    }
    return 0;
}

} // namespace quillora
