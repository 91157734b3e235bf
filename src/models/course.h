#pragma once

#include "models/localized_text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

// Turns a raw `section` member (object, string, serialised object, anything else) into a label.
std::optional<LocalizedText> parseSection(const Json* raw);

struct QuestionOption {
    std::string id;
    LocalizedText label;

    static QuestionOption fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const QuestionOption&) const = default;
};

struct Question {
    std::string id;
    std::string type; // "multiple" allows several options; anything else is single choice
    LocalizedText prompt;
    std::vector<QuestionOption> options;
    std::vector<std::string> correctOptionIds;
    std::int64_t points = 0;
    std::optional<LocalizedText> context;
    // Why the right answer is right, shown with it in the review; older content has none.
    std::optional<LocalizedText> explanation;

    bool isMultiple() const { return type == "multiple"; }

    static Question fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Question&) const = default;
};

struct Quiz {
    std::string id;
    std::int64_t version = 0;
    LocalizedText title;
    std::vector<Question> questions;
    std::optional<LocalizedText> section;
    bool requiredForCertificate = true;
    std::optional<std::int64_t> passThreshold;
    bool revealAnswers = true;
    bool gatesProgression = true;

    static Quiz fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Quiz&) const = default;
};

struct Lesson {
    std::string id;
    LocalizedText title;
    LocalizedText body; // HTML per language
    std::vector<std::string> imageRefs;
    std::optional<LocalizedText> section;

    static Lesson fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Lesson&) const = default;
};

struct Course {
    std::string id;
    std::int64_t version = 0;
    LocalizedText title;
    LocalizedText description;
    std::optional<std::string> imageUrl;
    std::optional<std::int64_t> estimatedMinutes;
    std::vector<Lesson> lessons;
    std::vector<Quiz> quizzes;
    bool sequentialUnlock = false;
    std::optional<LocalizedText> certificateStatement;
    bool active = true;
    bool deleted = false;

    const Quiz* findQuiz(const std::string& quizId) const;
    const Lesson* findLesson(const std::string& lessonId) const;

    static Course fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Course&) const = default;
};

// The stored modules as one shared, unchanging list: readers keep theirs while a pull replaces it.
using CourseList = std::shared_ptr<const std::vector<Course>>;

} // namespace quillora
