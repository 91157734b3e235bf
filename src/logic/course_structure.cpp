/*
 * Flattens a course's lessons and quizzes into one list, groups it by section label and joins the
 * groups again, so that items sharing a label end up side by side. The items carry pointers into
 * the course passed in, not copies of its lessons and quizzes. The percentage counts over the same
 * two arrays, and the pass rule for a single quiz also decides which ids enter the set of passed
 * quizzes.
 */
#include "logic/course_structure.h"

#include "logic/percent.h"
#include "models/unicode_text.h"

#include <algorithm>
#include <unordered_map>

namespace quillora {

std::optional<std::string> sectionKey(const std::optional<LocalizedText>& label)
{
    if (!label)
        return std::nullopt;
    std::string key = trimUnicode(label->fr);
    if (key.empty())
        return std::nullopt;
    return key;
}

std::vector<CourseItem> buildCourseItems(const Course& course)
{
    std::vector<CourseItem> items;
    items.reserve(course.lessons.size() + course.quizzes.size());
    for (const Lesson& lesson : course.lessons)
        items.push_back(CourseItem::of(lesson));
    for (const Quiz& quiz : course.quizzes)
        items.push_back(CourseItem::of(quiz));
    return items;
}

std::vector<TocGroup> groupItemsBySection(const std::vector<CourseItem>& items)
{
    std::vector<TocGroup> groups;
    std::unordered_map<std::string, std::size_t> groupOfKey;
    for (const CourseItem& item : items) {
        const std::optional<std::string> key = sectionKey(item.section());
        if (key) {
            // The map stores the index the new group is about to get, so this must run before the
            // push_back. An index stays right when the vector grows, where a pointer to the group
            // would not.
            const auto [it, isNew] = groupOfKey.try_emplace(*key, groups.size());
            if (isNew)
                groups.push_back({item.section(), {}});
            groups[it->second].items.push_back(item);
        } else {
            // Unlabelled items never enter the map. Labels A, none, B, none, A give four groups: A
            // with two items, none, B, none.
            if (groups.empty() || groups.back().section)
                groups.push_back({std::nullopt, {}});
            groups.back().items.push_back(item);
        }
    }
    return groups;
}

std::vector<CourseItem> orderedCourseItems(const Course& course)
{
    std::vector<CourseItem> ordered;
    ordered.reserve(course.lessons.size() + course.quizzes.size());
    for (TocGroup& group : groupItemsBySection(buildCourseItems(course)))
        ordered.insert(ordered.end(), group.items.begin(), group.items.end());
    return ordered;
}

std::int64_t computeCoursePercent(const IdSet& completedLessonIds, const Course& course,
                                  const IdSet& passedQuizIds)
{
    const auto total = static_cast<std::int64_t>(course.lessons.size() + course.quizzes.size());
    std::int64_t done = 0;
    for (const Lesson& lesson : course.lessons)
        done += completedLessonIds.contains(lesson.id) ? 1 : 0;
    for (const Quiz& quiz : course.quizzes)
        done += passedQuizIds.contains(quiz.id) ? 1 : 0;
    return percentOf(done, total);
}

std::int64_t passThresholdOf(const Quiz& quiz)
{
    return quiz.passThreshold.value_or(50);
}

bool isQuizPassed(const Quiz& quiz, const std::vector<std::int64_t>& attemptPercentages)
{
    const std::int64_t threshold = passThresholdOf(quiz);
    // An empty attempt list is not passed, even with a threshold of 0.
    return std::any_of(attemptPercentages.begin(), attemptPercentages.end(),
                       [threshold](std::int64_t p) { return p >= threshold; });
}

IdSet passedQuizIds(const Course& course, const BestPercentages& best)
{
    IdSet passed;
    for (const Quiz& quiz : course.quizzes) {
        const auto found = best.find(quiz.id);
        if (found != best.end() && isQuizPassed(quiz, {found->second}))
            passed.insert(quiz.id);
    }
    return passed;
}

} // namespace quillora
