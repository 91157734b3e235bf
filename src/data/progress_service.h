#pragma once

// The learner's progress in each module: the one figure every screen shows, and the progress
// record that carries it to the server. Apart from an account restore, this is the only writer of
// progress on the device.

#include "data/learning_repository.h"
#include "logic/clock.h"
#include "logic/course_structure.h"
#include "logic/ids.h"
#include "logic/module_progress.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillora {

// Keeps no state besides the repository: every operation reads afresh. Create one when needed.
class ProgressService {
public:
    explicit ProgressService(LearningRepository& repository, const Clock& clock = SystemClock::instance(),
                             IdGenerator makeId = newId)
        : repository_(repository), clock_(clock), makeId_(std::move(makeId))
    {
    }

    // How far the learner is in the module. Without a learner no quiz counts as passed.
    ModuleProgress moduleProgress(const Course& course, const std::optional<std::string>& learnerId);

    // The same for several modules, from one reading of the records; keyed by course id.
    std::map<std::string, ModuleProgress> modulesProgress(const std::vector<Course>& courses,
                                                          const std::optional<std::string>& learnerId);

    // Adds the lesson to the course's completed lessons (once) and saves the record.
    Progress markLessonCompleted(const Course& course, const std::string& learnerId,
                                 const std::string& lessonId);

    // Recomputes the course's percentage after a quiz attempt and saves the record.
    Progress refreshCourseProgress(const Course& course, const std::string& learnerId);

    // After a synchronisation: rewrites, under its own id and with its own last access, every
    // stored record whose figure no longer is the one shown (content changed, attempts or records
    // arrived). Records that still agree are left alone, so that nothing new waits to be sent.
    // Returns the number of records rewritten.
    std::size_t refreshStoredRecords(const std::vector<Course>& courses, const std::string& learnerId);

    // The ids of the course's quizzes that the learner has passed.
    IdSet passedQuizzes(const Course& course, const std::string& learnerId);

    // The lessons of the course completed in any of its progress records (two devices or a
    // restore can leave more than one).
    IdSet completedLessons(const std::string& courseId);

private:
    BestPercentages bestOf(const std::vector<Course>& courses, const std::optional<std::string>& learnerId);
    Progress save(const ModuleProgress& module, const Course& course, const std::string& learnerId,
                  std::string lastAccessAt);

    LearningRepository& repository_;
    const Clock& clock_;
    IdGenerator makeId_;
};

} // namespace quillora
