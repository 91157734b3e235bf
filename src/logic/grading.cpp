/*
 * Grades by comparing option ids as sets: gradeQuiz sends each question through gradeQuestion,
 * adds up earned and possible points, then derives the percentage from the totals.
 */
#include "logic/grading.h"

#include "logic/percent.h"

#include <set>

namespace quillora {

bool sameOptionSet(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return std::set<std::string>(a.begin(), a.end()) == std::set<std::string>(b.begin(), b.end());
}

QuestionResult gradeQuestion(const Question& question, const std::vector<AnswerRecord>& answers)
{
    // Stands in when no record matches, so an unanswered question is wrong unless it has no
    // correct options. Static, as `selection` points at it.
    static const std::vector<std::string> kNothingSelected;
    const std::vector<std::string>* selection = &kNothingSelected;
    for (const AnswerRecord& answer : answers) {
        if (answer.questionId == question.id) {
            selection = &answer.selectedOptionIds;
            break;
        }
    }
    const bool correct = sameOptionSet(*selection, question.correctOptionIds);
    return {correct, correct ? question.points : 0, question.points};
}

GradeResult gradeQuiz(const Quiz& quiz, const std::vector<AnswerRecord>& answers)
{
    GradeResult grade;
    grade.results.reserve(quiz.questions.size());
    for (const Question& question : quiz.questions) {
        QuestionResult result = gradeQuestion(question, answers);
        grade.score += result.earned;
        grade.maxScore += result.points;
        grade.results.push_back(result);
    }
    // Weighted by points: a right 1-point answer and a wrong 3-point one give 1 of 4.
    grade.percentage = percentOf(grade.score, grade.maxScore);
    return grade;
}

} // namespace quillora
