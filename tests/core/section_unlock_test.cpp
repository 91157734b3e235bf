/*
 * Checks how a sequential course opens section by section as gating quizzes are passed, and how a
 * placement head start widens that. Courses are built in memory, computeSectionUnlock turns passed
 * quiz ids and a head start into a SectionUnlock, and a helper renders the open items as one
 * comma-separated string in course order. A single string comparison therefore catches an item
 * wrongly open, wrongly closed or out of place. Lessons outside a section and the final exam
 * follow rules of their own, which the expected strings spell out.
 */
#include "logic/section_unlock.h"

#include "support/course_builder.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using namespace quillora::testing;

// Sections A, B and C each with a lesson and a gating quiz, a lesson and a final exam without
// section.
Course abcCourse(bool sequential = true)
{
    return makeCourse(
        "c", {makeLesson("LA", "A"), makeLesson("LB", "B"), makeLesson("LC", "C"), makeLesson("Lfree")},
        {makeQuiz("QA", "A"), makeQuiz("QB", "B"), makeQuiz("QC", "C"),
         makeQuiz("F", nullptr, QuizKind::finalExam)},
        sequential);
}

// The ids of the allowed items, in course order.
std::string allowed(const Course& course, const SectionUnlock& unlock)
{
    std::string out;
    for (const CourseItem& item : orderedCourseItems(course))
        if (unlock.allows(item))
            out += (out.empty() ? "" : ",") + item.id();
    return out;
}

TEST(SectionUnlock, OpensSectionsInTurnWithHeadStarts)
{
    struct Case {
        IdSet passed;
        int headStart;
        const char* open;
    };
    // A head start of 2 opens B while QA is unpassed, and passing QB then opens C as well; without
    // the head start the same pass opens nothing more. With QA and QC passed, a head start of 5
    // opens the three sections but F stays closed, because a head start does not stand in for the
    // missing QB.
    const Case cases[] = {
        {{}, 0, "LA,QA,Lfree"},
        {{}, 1, "LA,QA,Lfree"},
        {{"QA"}, 0, "LA,QA,LB,QB,Lfree"},
        {{"QB"}, 0, "LA,QA,Lfree"}, // A's unpassed quiz closes everything after it
        {{"QB"}, 2, "LA,QA,LB,QB,LC,QC,Lfree"},
        {{}, 2, "LA,QA,LB,QB,Lfree"},
        {{}, 5, "LA,QA,LB,QB,LC,QC,Lfree"},
        {{"QA", "QB"}, 0, "LA,QA,LB,QB,LC,QC,Lfree"},
        {{"QA", "QB", "QC"}, 0, "LA,QA,LB,QB,LC,QC,Lfree,F"},
        {{"QA", "QC"}, 5, "LA,QA,LB,QB,LC,QC,Lfree"},
    };
    const Course course = abcCourse();
    for (const Case& c : cases) {
        std::string passed;
        for (const auto& id : c.passed)
            passed += id + " ";
        EXPECT_EQ(allowed(course, computeSectionUnlock(course, c.passed, c.headStart)), c.open)
            << "passed " << passed << "head start " << c.headStart;
    }
}

TEST(SectionUnlock, SectionsWithoutGatingQuizNeitherCountNorClose)
{
    const Course course = makeCourse(
        "c", {makeLesson("LA", "A"), makeLesson("LB", "B"), makeLesson("LC", "C"), makeLesson("LD", "D")},
        {makeQuiz("QA", "A", QuizKind::free), makeQuiz("QC", "C")}, true);
    // A has only a free quiz, B none: both stay open and C is the first gated section.
    EXPECT_EQ(allowed(course, computeSectionUnlock(course, {}, 0)), "LA,QA,LB,LC,QC");
    // Ungated sections do not use up the head start: if A and B counted, 2 would be spent before
    // C, and the unpassed QC would still close D.
    EXPECT_EQ(allowed(course, computeSectionUnlock(course, {}, 2)), "LA,QA,LB,LC,QC,LD");
}

TEST(SectionUnlock, UnlabelledGatingQuizClosesWhatFollows)
{
    // Groups: unlabelled [L0, Q0], then B [QB].
    const Course course = makeCourse("c", {makeLesson("L0")}, {makeQuiz("Q0"), makeQuiz("QB", "B")}, true);
    EXPECT_EQ(allowed(course, computeSectionUnlock(course, {}, 0)), "L0,Q0");
    EXPECT_EQ(allowed(course, computeSectionUnlock(course, {"Q0"}, 0)), "L0,Q0,QB");
}

TEST(SectionUnlock, FinalExamInsideAnOpenSectionWaitsForEveryGatingQuiz)
{
    const Course course =
        makeCourse("c", {makeLesson("LA", "A")},
                   {makeQuiz("QA", "A"), makeQuiz("F", "A", QuizKind::finalExam), makeQuiz("QB", "B")}, true);
    // F sits in the open section A, yet it stays closed until QB, which comes after it in course
    // order, is passed too.
    EXPECT_EQ(allowed(course, computeSectionUnlock(course, {"QA"}, 0)), "LA,QA,QB");
    EXPECT_EQ(allowed(course, computeSectionUnlock(course, {"QA", "QB"}, 0)), "LA,QA,F,QB");
}

TEST(SectionUnlock, NonSequentialCourseAndCourseWithoutGatingQuizzesAreOpen)
{
    const Course open = abcCourse(false);
    const SectionUnlock unlock = computeSectionUnlock(open, {}, 0);
    EXPECT_FALSE(unlock.sequential);
    EXPECT_TRUE(unlock.finalUnlocked);
    // An empty set here means that no section is restricted, so it must be read together with the
    // sequential flag.
    EXPECT_TRUE(unlock.unlockedSections.empty());
    EXPECT_EQ(allowed(open, unlock), "LA,QA,LB,QB,LC,QC,Lfree,F");

    const Course noGates = makeCourse("c", {makeLesson("LA", "A"), makeLesson("LB", "B")},
                                      {makeQuiz("F", "B", QuizKind::finalExam)}, true);
    const SectionUnlock all = computeSectionUnlock(noGates, {}, 0);
    EXPECT_EQ(all.unlockedSections, (std::set<std::string>{"A", "B"}));
    EXPECT_TRUE(all.finalUnlocked);
}

TEST(SectionUnlock, HeadStartComesFromTheRecommendation)
{
    EXPECT_EQ(headStartFor("passage-c2"), 2);
    EXPECT_EQ(headStartFor("passage-c5"), 5);
    EXPECT_EQ(headStartFor("socle"), 0);
    // The match is case-sensitive: the upper-case spelling gives no head start, just like a
    // missing recommendation.
    EXPECT_EQ(headStartFor("PASSAGE-C5"), 0);
    EXPECT_EQ(headStartFor(std::nullopt), 0);
}

} // namespace
} // namespace quillora
