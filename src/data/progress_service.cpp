/*
 * Combines the stored progress records with the learner's best quiz percentages into a figure for
 * each module, and writes that figure back as a progress record. Reading goes through bestOf and
 * moduleProgressOf, and the three operations that write all end in save. Since each call reads the
 * repository again, an attempt or record must be stored before the call that should take it into
 * account.
 */
#include "data/progress_service.h"

#include "logic/iso_time.h"

#include <algorithm>

namespace quillora {

BestPercentages ProgressService::bestOf(const std::vector<Course>& courses,
                                        const std::optional<std::string>& learnerId)
{
    if (!learnerId)
        return {};
    // Only these courses' quizzes are looked at, and only their best percentage: a learner's whole
    // history is far larger.
    std::vector<std::string> quizIds;
    // The quiz ids of all the courses are gathered first, so several modules need one repository
    // query instead of one each.
    for (const Course& course : courses)
        for (const Quiz& quiz : course.quizzes)
            quizIds.push_back(quiz.id);
    return repository_.bestPercentageByQuiz(*learnerId, quizIds);
}

IdSet ProgressService::passedQuizzes(const Course& course, const std::string& learnerId)
{
    return passedQuizIds(course, bestOf({course}, learnerId));
}

ModuleProgress ProgressService::moduleProgress(const Course& course, const std::optional<std::string>& learnerId)
{
    return moduleProgressOf(course, repository_.listProgress(), bestOf({course}, learnerId));
}

std::map<std::string, ModuleProgress> ProgressService::modulesProgress(const std::vector<Course>& courses,
                                                                       const std::optional<std::string>& learnerId)
{
    const std::vector<Progress> records = repository_.listProgress();
    const BestPercentages best = bestOf(courses, learnerId);
    std::map<std::string, ModuleProgress> modules;
    // The records and percentages read above serve every module. If two courses share an id,
    // emplace keeps the result of the first.
    for (const Course& course : courses)
        modules.emplace(course.id, moduleProgressOf(course, records, best));
    return modules;
}

IdSet ProgressService::completedLessons(const std::string& courseId)
{
    // Records are matched by course alone, not by learner, and their lessons are united: {a, b}
    // and {b, c} give {a, b, c}.
    IdSet completed;
    for (const Progress& p : repository_.listProgress())
        if (p.courseId == courseId)
            completed.insert(p.completedLessonIds.begin(), p.completedLessonIds.end());
    return completed;
}

Progress ProgressService::markLessonCompleted(const Course& course, const std::string& learnerId,
                                              const std::string& lessonId)
{
    ModuleProgress module = moduleProgress(course, learnerId);
    // The set guards against duplicates and feeds the percentage, while the list is what save
    // stores, so both must grow together. A lesson already completed changes neither, yet the
    // record is still saved with a new last access.
    if (module.completedLessons.insert(lessonId).second) {
        module.completedLessonIds.push_back(lessonId);
        module.percent = computeCoursePercent(module.completedLessons, course, module.passedQuizzes);
    }
    return save(module, course, learnerId, formatUtcIso(clock_.now()));
}

Progress ProgressService::refreshCourseProgress(const Course& course, const std::string& learnerId)
{
    return save(moduleProgress(course, learnerId), course, learnerId, formatUtcIso(clock_.now()));
}

std::size_t ProgressService::refreshStoredRecords(const std::vector<Course>& courses, const std::string& learnerId)
{
    std::size_t rewritten = 0;
    // All figures are computed before the first save, so the rewrites made in this loop do not
    // influence later modules.
    for (const auto& [courseId, module] : modulesProgress(courses, learnerId)) {
        if (!module.storedRecordStale())
            continue;
        // The search cannot fail, because the map's keys come from these same courses. A module
        // with no stored last access takes the current time.
        const auto course = std::find_if(courses.begin(), courses.end(),
                                         [&](const Course& c) { return c.id == courseId; });
        // The learner did not open the module: the last access stays what it was.
        save(module, *course, learnerId, module.lastAccessAt.value_or(formatUtcIso(clock_.now())));
        ++rewritten;
    }
    return rewritten;
}

Progress ProgressService::save(const ModuleProgress& module, const Course& course, const std::string& learnerId,
                               std::string lastAccessAt)
{
    Progress progress;
    // The module's first record keeps being rewritten under the same id.
    progress.id = module.recordId ? *module.recordId : makeId_();
    progress.learnerId = learnerId;
    progress.courseId = course.id;
    progress.completedLessonIds = module.completedLessonIds;
    progress.percentComplete = module.percent;
    progress.lastAccessAt = std::move(lastAccessAt);
    // Any rewrite clears the flag, even for a record that was already synced, so that the new
    // figure waits to be sent. This is why refreshStoredRecords skips records that are not stale.
    progress.synced = false;
    repository_.saveProgress(progress);
    return progress;
}

} // namespace quillora
