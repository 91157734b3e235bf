#pragma once

// A course stores lessons and quizzes in two arrays and has no section records. These functions
// turn them into the one ordered sequence of items that every screen walks through, grouped by
// section, and compute completion and the pass rule.

#include "models/course.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora {

using IdSet = std::set<std::string>;

// One entry of a course's contents: a lesson or a quiz of that course. It points into the course,
// which must outlive it (screens keep the course list they were given for as long as they show it).
struct CourseItem {
    const Lesson* lesson = nullptr;
    const Quiz* quiz = nullptr;

    static CourseItem of(const Lesson& l) { return {&l, nullptr}; }
    static CourseItem of(const Quiz& q) { return {nullptr, &q}; }

    bool isLesson() const { return lesson != nullptr; }
    const std::string& id() const { return lesson ? lesson->id : quiz->id; }
    const std::optional<LocalizedText>& section() const { return lesson ? lesson->section : quiz->section; }

    bool operator==(const CourseItem&) const = default;
};

struct TocGroup {
    std::optional<LocalizedText> section; // the label of the group's first item; none when unlabelled
    std::vector<CourseItem> items;
};

// The key that groups items: the French text of the label, trimmed; none when there is no label
// or it trims to nothing (the English text is not consulted).
std::optional<std::string> sectionKey(const std::optional<LocalizedText>& label);

// Every lesson in array order, then every quiz in array order.
std::vector<CourseItem> buildCourseItems(const Course& course);

// Groups in the order their first items come; items with the same key join one group however far
// apart they are; items without a key join the preceding unlabelled group only when it is the last
// group created.
std::vector<TocGroup> groupItemsBySection(const std::vector<CourseItem>& items);

// The item sequence of a course: the groups' items concatenated. An item's position here is the
// index the course page hands to the lesson and quiz screens.
std::vector<CourseItem> orderedCourseItems(const Course& course);

// Completed lessons and passed quizzes over all items, 0 to 100; ids of other courses are ignored.
std::int64_t computeCoursePercent(const IdSet& completedLessonIds, const Course& course,
                                  const IdSet& passedQuizIds);

// The quiz's pass threshold, 50 when it sets none.
std::int64_t passThresholdOf(const Quiz& quiz);

// Passed once any attempt reaches the threshold; later, lower attempts do not undo it.
bool isQuizPassed(const Quiz& quiz, const std::vector<std::int64_t>& attemptPercentages);

// The best percentage a learner reached in each quiz attempted; quizzes never attempted are absent.
using BestPercentages = std::map<std::string, std::int64_t>;

// The course's quizzes passed according to the learner's best percentages. Any attempt at or above
// the threshold passes, so the best one alone decides: the same answer as isQuizPassed over every
// attempt, without reading them all.
IdSet passedQuizIds(const Course& course, const BestPercentages& best);

// A final exam opens only when every gating quiz is passed and decides the certificate.
inline bool isFinalExam(const Quiz& quiz)
{
    return quiz.requiredForCertificate;
}

// Passing a gating quiz opens the sections after its own.
inline bool isGatingQuiz(const Quiz& quiz)
{
    return !quiz.requiredForCertificate && quiz.gatesProgression;
}

} // namespace quillora
