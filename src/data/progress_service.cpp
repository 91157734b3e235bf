#include "data/progress_service.h"

#include "logic/iso_time.h"

#include <algorithm>

namespace quillora {

std::optional<Progress> ProgressService::existing(const std::string& courseId)
{
    // The learner is not compared: a profile holds one learner, whose id may have changed.
    for (Progress& p : repository_.listProgress())
        if (p.courseId == courseId)
            return std::move(p);
    return std::nullopt;
}

IdSet ProgressService::passedQuizzes(const Course& course, const std::string& learnerId)
{
    // Only this course's quizzes are looked at, and only their best percentage: a learner's whole
    // history is far larger.
    std::vector<std::string> quizIds;
    quizIds.reserve(course.quizzes.size());
    for (const Quiz& quiz : course.quizzes)
        quizIds.push_back(quiz.id);
    return passedQuizIds(course, repository_.bestPercentageByQuiz(learnerId, quizIds));
}

IdSet ProgressService::completedLessons(const std::string& courseId)
{
    IdSet completed;
    for (const Progress& p : repository_.listProgress())
        if (p.courseId == courseId)
            completed.insert(p.completedLessonIds.begin(), p.completedLessonIds.end());
    return completed;
}

Progress ProgressService::markLessonCompleted(const Course& course, const std::string& learnerId,
                                              const std::string& lessonId)
{
    std::optional<Progress> record = existing(course.id);
    std::vector<std::string> completed;
    if (record)
        completed = std::move(record->completedLessonIds);
    if (std::find(completed.begin(), completed.end(), lessonId) == completed.end())
        completed.push_back(lessonId);
    return save(std::move(completed), record ? std::optional(record->id) : std::nullopt, course, learnerId);
}

Progress ProgressService::refreshCourseProgress(const Course& course, const std::string& learnerId)
{
    std::optional<Progress> record = existing(course.id);
    std::vector<std::string> completed;
    if (record)
        completed = std::move(record->completedLessonIds);
    return save(std::move(completed), record ? std::optional(record->id) : std::nullopt, course, learnerId);
}

Progress ProgressService::save(std::vector<std::string> completedLessonIds,
                               std::optional<std::string> existingId, const Course& course,
                               const std::string& learnerId)
{
    const IdSet passed = passedQuizzes(course, learnerId);
    const IdSet completedSet(completedLessonIds.begin(), completedLessonIds.end());
    const std::int64_t percent = computeCoursePercent(completedSet, course, passed);

    Progress progress;
    // The course's record keeps being rewritten under the same id.
    progress.id = existingId ? std::move(*existingId) : makeId_();
    progress.learnerId = learnerId;
    progress.courseId = course.id;
    progress.completedLessonIds = std::move(completedLessonIds);
    progress.percentComplete = percent;
    progress.lastAccessAt = formatUtcIso(clock_.now());
    progress.synced = false;
    repository_.saveProgress(progress);
    return progress;
}

} // namespace quillora
