#pragma once

// Writes the learner's progress record of a course: the completed lessons and the completion
// percentage. Apart from an account restore, this is the only writer of progress on the device.

#include "data/learning_repository.h"
#include "logic/clock.h"
#include "logic/course_structure.h"
#include "logic/ids.h"

#include <optional>
#include <string>
#include <utility>

namespace quillora {

// Keeps no state besides the repository: every operation reads afresh. Create one when needed.
class ProgressService {
public:
    explicit ProgressService(LearningRepository& repository, const Clock& clock = SystemClock::instance(),
                             IdGenerator makeId = newId)
        : repository_(repository), clock_(clock), makeId_(std::move(makeId))
    {
    }

    // Adds the lesson to the course's completed lessons (once) and saves the record.
    Progress markLessonCompleted(const Course& course, const std::string& learnerId,
                                 const std::string& lessonId);

    // Recomputes the course's percentage after a quiz attempt and saves the record.
    Progress refreshCourseProgress(const Course& course, const std::string& learnerId);

    // The ids of the course's quizzes that the learner has passed.
    IdSet passedQuizzes(const Course& course, const std::string& learnerId);

    // The lessons of the course completed in any of its progress records (two devices or a
    // restore can leave more than one).
    IdSet completedLessons(const std::string& courseId);

private:
    std::optional<Progress> existing(const std::string& courseId);
    // `existingId`: the id of the course's record, when it has one.
    Progress save(std::vector<std::string> completedLessonIds, std::optional<std::string> existingId,
                  const Course& course, const std::string& learnerId);

    LearningRepository& repository_;
    const Clock& clock_;
    IdGenerator makeId_;
};

} // namespace quillora
