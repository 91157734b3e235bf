#include "logic/module_progress.h"

#include <algorithm>

namespace quillora {

bool ModuleProgress::storedRecordStale() const
{
    return recordId && (storedPercent != percent || storedLessonIds != completedLessonIds);
}

ModuleProgress moduleProgressOf(const Course& course, const std::vector<Progress>& records,
                                const BestPercentages& best)
{
    ModuleProgress module;
    for (const Progress& record : records) {
        // The learner is not compared: a profile holds one learner, whose id may have changed.
        if (record.courseId != course.id)
            continue;
        if (!module.recordId) {
            module.recordId = record.id;
            module.storedPercent = record.percentComplete;
            module.storedLessonIds = record.completedLessonIds;
        }
        for (const std::string& lessonId : record.completedLessonIds)
            if (module.completedLessons.insert(lessonId).second)
                module.completedLessonIds.push_back(lessonId);
        // ISO-8601 UTC texts sort as the times they name.
        if (!module.lastAccessAt || record.lastAccessAt > *module.lastAccessAt)
            module.lastAccessAt = record.lastAccessAt;
    }
    module.passedQuizzes = passedQuizIds(course, best);
    module.percent = computeCoursePercent(module.completedLessons, course, module.passedQuizzes);
    return module;
}

} // namespace quillora
