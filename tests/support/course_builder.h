/*
 * Builds small course, lesson and quiz values with fixed defaults, so that a test states only the
 * parts it is about.
 */
#pragma once

#include "models/course.h"

#include <optional>
#include <string>

namespace quillora::testing {

// A null French text means no label at all; a missing English text repeats the French one.
inline std::optional<LocalizedText> label(const char* fr, const char* en = nullptr)
{
    if (fr == nullptr)
        return std::nullopt;
    return LocalizedText{fr, en ? en : fr};
}

inline Lesson makeLesson(const std::string& id, const char* section = nullptr)
{
    Lesson l;
    l.id = id;
    l.title = {id, id};
    l.section = label(section);
    return l;
}

// gating sets gatesProgression alone, finalExam sets it together with requiredForCertificate, and
// free sets neither.
enum class QuizKind { gating, finalExam, free };

inline Quiz makeQuiz(const std::string& id, const char* section = nullptr, QuizKind kind = QuizKind::gating,
                     std::optional<std::int64_t> passThreshold = std::nullopt)
{
    Quiz q;
    q.id = id;
    q.version = 1;
    q.title = {id, id};
    q.section = label(section);
    q.requiredForCertificate = kind == QuizKind::finalExam;
    q.gatesProgression = kind != QuizKind::free;
    q.passThreshold = passThreshold;
    return q;
}

// The lessons and quizzes are moved in and keep the order given.
inline Course makeCourse(const std::string& id, std::vector<Lesson> lessons, std::vector<Quiz> quizzes,
                         bool sequential = false)
{
    Course c;
    c.id = id;
    c.version = 1;
    c.title = {"Module " + id, "Module " + id};
    c.lessons = std::move(lessons);
    c.quizzes = std::move(quizzes);
    c.sequentialUnlock = sequential;
    return c;
}

} // namespace quillora::testing
