#pragma once

// Grading a quiz on the device, at once and without the server. There is no partial credit: a
// question earns its points only when exactly its correct options are selected.

#include "models/activity.h"
#include "models/course.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillora {

struct QuestionResult {
    bool correct = false;
    std::int64_t earned = 0;
    std::int64_t points = 0;
    bool operator==(const QuestionResult&) const = default;
};

struct GradeResult {
    std::vector<QuestionResult> results; // one per question, in quiz order
    std::int64_t score = 0;
    std::int64_t maxScore = 0;
    std::int64_t percentage = 0;
};

// Only the first answer record for a question counts; records for other ids are ignored.
QuestionResult gradeQuestion(const Question& question, const std::vector<AnswerRecord>& answers);

GradeResult gradeQuiz(const Quiz& quiz, const std::vector<AnswerRecord>& answers);

// Equal as sets: order and repetitions do not matter.
bool sameOptionSet(const std::vector<std::string>& a, const std::vector<std::string>& b);

} // namespace quillora
