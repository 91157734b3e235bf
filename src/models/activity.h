#pragma once

#include "models/localized_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

struct AnswerRecord {
    std::string questionId;
    std::vector<std::string> selectedOptionIds;

    static AnswerRecord fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const AnswerRecord&) const = default;
};

// One graded submission of a quiz.
struct Attempt {
    std::string id;
    std::string learnerId;
    std::string quizId;
    std::vector<AnswerRecord> answers;
    std::int64_t score = 0;
    std::int64_t maxScore = 0;
    std::int64_t percentage = 0;
    std::string startedAt;
    std::string finishedAt;
    std::int64_t durationSec = 0;
    bool synced = false;

    static Attempt fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Attempt&) const = default;
};

// A learner's progress in one course.
struct Progress {
    std::string id;
    std::string learnerId;
    std::string courseId;
    std::vector<std::string> completedLessonIds;
    std::int64_t percentComplete = 0;
    std::string lastAccessAt;
    bool synced = false;

    static Progress fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Progress&) const = default;
};

// Time spent reading, usually one lesson.
struct Session {
    std::string id;
    std::string learnerId;
    std::optional<std::string> lessonId;
    std::optional<std::string> courseId;
    std::string startedAt;
    std::int64_t durationSec = 0;
    bool synced = false;

    static Session fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Session&) const = default;
};

// When a study session started (its stored text) and how long it lasted.
struct StudySpan {
    std::string startedAt;
    std::int64_t durationSec = 0;
    bool operator==(const StudySpan&) const = default;
};

enum class EnrollmentStatus { active, withdrawn };

struct Enrollment {
    std::string id;
    std::string learnerId;
    std::string courseId;
    std::string enrolledAt; // local time, no zone designator
    std::optional<std::string> unenrolledAt;
    EnrollmentStatus status = EnrollmentStatus::active;
    bool synced = false; // mirrors the row's column; never part of the JSON

    // A withdrawn copy; every other field, `synced` included, is kept.
    Enrollment copyWith(std::string withdrawnAt) const;

    static Enrollment fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Enrollment&) const = default;
};

// "enr-" + learner id + "-" + course id, joined as they are.
std::string enrollmentId(const std::string& learnerId, const std::string& courseId);

} // namespace quillora
