/*
 * Checks how a course's lessons and quizzes are grouped, ordered and counted. buildCourseItems
 * makes one flat list, groupItemsBySection gathers it into table-of-contents groups, and
 * orderedCourseItems gives the sequence a learner follows, which matches those groups read from
 * first to last. Two helpers turn the results into ids and short texts, so that expectations stay
 * readable. The remaining tests cover the progress percentage and the rule for passing a quiz.
 */
#include "logic/course_structure.h"

#include "support/course_builder.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using namespace quillora::testing;

// Reduces items to their ids, which can be compared and printed directly in a failure message.
std::vector<std::string> idsOf(const std::vector<CourseItem>& items)
{
    std::vector<std::string> ids;
    for (const CourseItem& item : items)
        ids.push_back(item.id());
    return ids;
}

// "A:[L1,L3]|-:[L2]" — a group's French label ("-" when unlabelled) and its item ids.
std::string describe(const std::vector<TocGroup>& groups)
{
    std::string out;
    for (const TocGroup& g : groups) {
        if (!out.empty())
            out += "|";
        out += (g.section ? g.section->fr : "-") + ":[";
        // The comma goes before each item except the first, so a group of one reads "A:[L2]".
        for (std::size_t i = 0; i < g.items.size(); ++i)
            out += (i ? "," : "") + g.items[i].id();
        out += "]";
    }
    return out;
}

// A labelled item joins the group with its key wherever that stands; an unlabelled one joins the
// last group if that is unlabelled, and otherwise opens a new one. For L1 (A), L2, L3 (A), L4: L1
// opens A, L2 opens an unlabelled group, L3 goes back to A, and L4 still finds the unlabelled
// group last, giving A:[L1,L3] and -:[L2,L4].
TEST(CourseStructure, GroupsItemsBySectionKey)
{
    struct Case {
        const char* name;
        Course course;
        const char* groups;
        std::vector<std::string> sequence;
    };
    // Lessons go in before quizzes, so a quiz can join a lesson's section but a section found
    // among quizzes alone ends up last. The label made of spaces and a no-break space counts as
    // blank.
    const Case cases[] = {
        {"empty course", makeCourse("c", {}, {}), "", {}},
        {"no sections: lessons then quizzes",
         makeCourse("c", {makeLesson("L1"), makeLesson("L2")}, {makeQuiz("Q1"), makeQuiz("Q2")}),
         "-:[L1,L2,Q1,Q2]",
         {"L1", "L2", "Q1", "Q2"}},
        {"far-apart items of one section join its group",
         makeCourse("c", {makeLesson("L1", "A"), makeLesson("L2"), makeLesson("L3", "A"), makeLesson("L4")},
                    {makeQuiz("Q1", "A")}),
         "A:[L1,L3,Q1]|-:[L2,L4]",
         {"L1", "L3", "Q1", "L2", "L4"}},
        {"unlabelled items after a section start a new group",
         makeCourse("c", {makeLesson("L1"), makeLesson("L2", "A"), makeLesson("L3")}, {}),
         "-:[L1]|A:[L2]|-:[L3]",
         {"L1", "L2", "L3"}},
        {"a quiz-only section comes after every lesson section",
         makeCourse("c", {makeLesson("L1", "A"), makeLesson("L2", "B")},
                    {makeQuiz("QC", "C"), makeQuiz("QA", "A")}),
         "A:[L1,QA]|B:[L2]|C:[QC]",
         {"L1", "QA", "L2", "QC"}},
        {"a blank French label is no section",
         makeCourse("c", {makeLesson("L1", "A"), makeLesson("L2", " \u00A0 ")}, {}),
         "A:[L1]|-:[L2]",
         {"L1", "L2"}},
    };
    for (const Case& c : cases) {
        // Both views of the same course are checked, because the sequence must follow the groups:
        // QA of section A comes before L2 of section B, although all lessons precede the quizzes
        // in the flat list.
        EXPECT_EQ(describe(groupItemsBySection(buildCourseItems(c.course))), c.groups) << c.name;
        EXPECT_EQ(idsOf(orderedCourseItems(c.course)), c.sequence) << c.name;
    }
}

TEST(CourseStructure, LabelsDifferingOnlyBySpacesShareTheFirstLabel)
{
    Course course = makeCourse("c", {makeLesson("L1"), makeLesson("L2")}, {});
    course.lessons[0].section = LocalizedText{" Sécurité ", "Security"};
    course.lessons[1].section = LocalizedText{"Sécurité", "Safety"};
    // The key is the trimmed French label, so the two lessons share a group even though their
    // English labels differ. The group keeps the label of its first item.
    const auto groups = groupItemsBySection(buildCourseItems(course));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].section->en, "Security");
    EXPECT_EQ(sectionKey(groups[0].section), "Sécurité");
}

TEST(CourseStructure, PercentCountsOnlyTheCoursesOwnItems)
{
    struct Case {
        int lessons, quizzes, completed, passed;
        std::int64_t percent;
    };
    // The result is completed plus passed over all items, rounded: 1 of 8 is 12.5 and gives 13. 23
    // of 40 gives 57, not 58, because 0.575 times 100 as a double falls just below 57.5;
    // multiplying before dividing would change this row. A course without items gives 0.
    for (const Case& c : {Case{0, 0, 0, 0, 0},
                          {3, 1, 1, 1, 50},
                          {8, 0, 1, 0, 13},
                          {3, 0, 1, 0, 33},
                          {3, 0, 2, 0, 67},
                          {30, 10, 20, 3, 57},
                          {2, 2, 2, 2, 100}}) {
        Course course = makeCourse("c", {}, {});
        // Each set starts with an id the course does not contain; counting the sizes of the sets
        // instead of matching ids would make the percentage too high.
        IdSet completed = {"lesson-of-another-course"};
        IdSet passed = {"quiz-of-another-course"};
        for (int i = 0; i < c.lessons; ++i) {
            course.lessons.push_back(makeLesson("L" + std::to_string(i)));
            if (i < c.completed)
                completed.insert("L" + std::to_string(i));
        }
        for (int i = 0; i < c.quizzes; ++i) {
            course.quizzes.push_back(makeQuiz("Q" + std::to_string(i)));
            if (i < c.passed)
                passed.insert("Q" + std::to_string(i));
        }
        EXPECT_EQ(computeCoursePercent(completed, course, passed), c.percent)
            << c.completed << "+" << c.passed << " of " << c.lessons << "+" << c.quizzes;
    }
}

// The list holds the percentages of the attempts, and one that reaches the threshold is enough.
// Without attempts the quiz is not passed.
TEST(CourseStructure, PassRuleUsesTheThresholdOrFifty)
{
    const Quiz noThreshold = makeQuiz("q");
    const Quiz sixty = makeQuiz("q", nullptr, QuizKind::gating, 60);
    EXPECT_TRUE(isQuizPassed(noThreshold, {50}));
    EXPECT_FALSE(isQuizPassed(noThreshold, {49}));
    EXPECT_FALSE(isQuizPassed(noThreshold, {}));
    EXPECT_FALSE(isQuizPassed(sixty, {59}));
    EXPECT_TRUE(isQuizPassed(sixty, {80, 10})); // a later, lower attempt does not undo a pass
}

} // namespace
} // namespace quillora
