/*
 * Checks how a quiz is graded: each question by comparing the chosen options with the correct ones
 * as sets, then the whole quiz as summed points and a rounded percentage. The helpers build
 * questions worth one point unless told otherwise, and results are expected in the order of the
 * quiz's questions, not of the answers.
 */
#include "logic/grading.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

Question question(const std::string& id, std::vector<std::string> correct, std::int64_t points = 1)
{
    Question q;
    q.id = id;
    q.correctOptionIds = std::move(correct);
    q.points = points;
    return q;
}

Quiz quizOf(std::vector<Question> questions)
{
    Quiz quiz;
    quiz.id = "q";
    quiz.questions = std::move(questions);
    return quiz;
}

TEST(Grading, GivesPointsOnlyForExactlyTheCorrectSelection)
{
    const Quiz quiz = quizOf({question("q1", {"a"}), question("q2", {"a", "b"}), question("q3", {"c"}, 2)});
    // q1 has no answer and q2 only half of one, so neither scores. q3 brings 2 of the 4 points,
    // hence 50 percent.
    const GradeResult grade = gradeQuiz(quiz, {
                                                  {"q2", {"a"}},      // one of two: no partial credit
                                                  {"q3", {"c", "c"}}, // a repetition counts once
                                                  {"q3", {"x"}},      // a later record is ignored
                                                  {"zz", {"a"}},      // not a question of the quiz
                                              });
    EXPECT_EQ(grade.results, (std::vector<QuestionResult>{{false, 0, 1}, {false, 0, 1}, {true, 2, 2}}));
    EXPECT_EQ(grade.score, 2);
    EXPECT_EQ(grade.maxScore, 4);
    EXPECT_EQ(grade.percentage, 50);
}

TEST(Grading, EmptyCorrectSetIsAnsweredByChoosingNothing)
{
    const Question q = question("q1", {});
    // A missing record counts as an empty selection, which is why both forms are right here.
    EXPECT_TRUE(gradeQuestion(q, {}).correct);
    EXPECT_TRUE(gradeQuestion(q, {{"q1", {}}}).correct);
    EXPECT_FALSE(gradeQuestion(q, {{"q1", {"a"}}}).correct);
    EXPECT_TRUE(sameOptionSet({"b", "a", "b"}, {"a", "b"}));
    EXPECT_FALSE(sameOptionSet({"a"}, {"a", "b"}));
}

TEST(Grading, QuizWithoutPointsGradesToZero)
{
    // With a maximum of 0 there is nothing to divide by, so the percentage is 0 even where q1 is
    // answered correctly.
    for (const Quiz& quiz : {quizOf({}), quizOf({question("q1", {"a"}, 0), question("q2", {"b"}, 0)})}) {
        const GradeResult grade = gradeQuiz(quiz, {{"q1", {"a"}}});
        EXPECT_EQ(grade.results.size(), quiz.questions.size());
        EXPECT_EQ(grade.score, 0);
        EXPECT_EQ(grade.maxScore, 0);
        EXPECT_EQ(grade.percentage, 0);
    }
}

TEST(Grading, PercentageDividesFirstThenRoundsHalvesAwayFromZero)
{
    struct Case {
        std::int64_t score, max, percentage;
    };
    // Dividing first matters for 23/40: 0.575 has no exact binary form, so times 100 it falls just
    // below 57.5 and rounds to 57, where 2300/40 would give 58. 29/200 likewise gives 14, not 15.
    // 1/8 is exact, so 12.5 rounds up to 13.
    for (const Case& c : {Case{23, 40, 57},
                          {29, 200, 14},
                          {1, 8, 13},
                          {1, 3, 33},
                          {2, 3, 67},
                          {1, 2, 50},
                          {40, 40, 100},
                          {0, 5, 0}}) {
        // One question per point, the first `score` of them answered right.
        std::vector<Question> questions;
        std::vector<AnswerRecord> answers;
        for (std::int64_t i = 0; i < c.max; ++i) {
            const std::string id = "q" + std::to_string(i);
            questions.push_back(question(id, {"a"}));
            answers.push_back({id, {i < c.score ? "a" : "b"}});
        }
        EXPECT_EQ(gradeQuiz(quizOf(questions), answers).percentage, c.percentage) << c.score << "/" << c.max;
    }
}

TEST(Grading, EmptyAnswersMakeEveryQuestionWrong)
{
    const GradeResult grade = gradeQuiz(quizOf({question("q1", {"a"}), question("q2", {"b"}, 3)}), {});
    EXPECT_EQ(grade.results, (std::vector<QuestionResult>{{false, 0, 1}, {false, 0, 3}}));
    EXPECT_EQ(grade.maxScore, 4);
}

} // namespace
} // namespace quillora
