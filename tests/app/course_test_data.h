/*
 * Builds learners, modules, attempts and progress in memory, plus the JSON text of a placement
 * file, so that a test states only the values it checks. The learner, the attempts and the
 * progress all carry the id "learner-9", which is what ties them together. Quiz and lesson ids
 * passed in have to match those of the module in use, such as "q1" and "l1" of the sequential one.
 * Saving the results is left to the caller.
 */
#pragma once

// Modules, learners and placement tests for the catalogue and course-page tests.

#include "app/screen_services_fixture.h"
#include "support/course_builder.h"

#include <string>
#include <vector>

namespace quillora::testing {

// The default name has leading, doubled and trailing spaces, so a test can tell a tidied name from
// a raw one.
inline Learner catalogueLearner(const std::string& fullName = "  Awa  Ngono Bella ")
{
    Learner learner;
    learner.id = "learner-9";
    learner.fullName = fullName;
    learner.createdAt = "2024-05-17T09:00:00.000Z";
    return learner;
}

// One section of `count` questions for the module; option "a" is right, "b" and "c" are wrong.
inline Json placementSectionJson(const std::string& courseId, int count = 5)
{
    Json questions = Json::array();
    // Ids count from 1 and start with the module id: "c1" with a count of 2 gives "c1-q1" and
    // "c1-q2".
    for (int q = 1; q <= count; ++q)
        questions.push_back({{"id", courseId + "-q" + std::to_string(q)},
                             {"prompt", {{"fr", "Question " + std::to_string(q)}}},
                             {"options", Json::array({{{"id", "a"}, {"label", "A"}},
                                                      {{"id", "b"}, {"label", "B"}},
                                                      {{"id", "c"}, {"label", "C"}},
                                                      {{"id", "d"}, {"label", "D"}}})},
                             {"correctOptionId", "a"}});
    return {{"courseId", courseId}, {"title", {{"fr", "Positionnement " + courseId}}}, {"questions", questions}};
}

inline std::string placementFileFor(const std::vector<std::string>& courseIds, int count = 5)
{
    // Created as an array so that an empty list of modules still gives an empty list of sections
    // rather than null.
    Json sections = Json::array();
    for (const std::string& id : courseIds)
        sections.push_back(placementSectionJson(id, count));
    return Json{{"sections", sections}}.dump();
}

// A sequential module of two gated sections and a final exam:
// s1: l1, l2, q1 (gating) · s2: l3, q2 (gating) · s3: final (final exam).
inline Course sequentialModule(const std::string& id = "seq")
{
    Course course = makeCourse(id, {makeLesson("l1", "S1"), makeLesson("l2", "S1"), makeLesson("l3", "S2")},
                               {makeQuiz("q1", "S1"), makeQuiz("q2", "S2"), makeQuiz("final", "S3", QuizKind::finalExam)},
                               true);
    course.estimatedMinutes = 45;
    course.description = {"Description FR", "Description EN"};
    return course;
}

inline Course freeModule(const std::string& id = "free")
{
    return makeCourse(id, {makeLesson("f1", "A"), makeLesson("f2", "B")},
                      {makeQuiz("fq", "B", QuizKind::free)}, false);
}

// Only the percentage is set; the score and its maximum keep their defaults.
inline Attempt attemptOn(const std::string& quizId, std::int64_t percentage, const std::string& id)
{
    Attempt attempt;
    attempt.id = id;
    attempt.learnerId = "learner-9";
    attempt.quizId = quizId;
    attempt.percentage = percentage;
    attempt.startedAt = "2024-05-17T08:00:00.000Z";
    attempt.finishedAt = "2024-05-17T08:10:00.000Z";
    return attempt;
}

// The percentage is stored as given and not worked out from the completed lessons, so the caller
// keeps the two in step.
inline Progress progressOn(const std::string& courseId, std::vector<std::string> completed, std::int64_t percent)
{
    Progress progress;
    progress.id = "p-" + courseId;
    progress.learnerId = "learner-9";
    progress.courseId = courseId;
    progress.completedLessonIds = std::move(completed);
    progress.percentComplete = percent;
    progress.lastAccessAt = "2024-05-17T08:00:00.000Z";
    return progress;
}

} // namespace quillora::testing
