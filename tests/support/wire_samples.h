/*
 * Builds JSON records whose ids fit together, so a test can script several answers about the same
 * learner and course. Bilingual fields go through text(), and the other builders call it where a
 * record has a title or name. Keys keep insertion order, because Json is the ordered variant of
 * the library's type. Optional keys are added after construction, so a sample can lack them
 * altogether rather than carry a null or false.
 */
#pragma once

// Small, valid JSON forms of the records as the server sends them, for scripting the loopback
// server. Each builder takes what tests vary and fills the rest.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillora::test::samples {

using Json = nlohmann::ordered_json;

// An empty en repeats the French text, so both languages are filled: text("Fiche r1") gives "Fiche
// r1" twice.
inline Json text(const std::string& fr, const std::string& en = "")
{
    return Json{{"fr", fr}, {"en", en.empty() ? fr : en}};
}

inline Json administration(const std::string& id, std::int64_t version)
{
    return Json{{"id", id}, {"name", text("Admin " + id)}, {"version", version}};
}

inline Json region(const std::string& id, std::int64_t version)
{
    return Json{{"id", id}, {"name", text("Région " + id)}, {"version", version}};
}

inline Json course(const std::string& id, std::int64_t version, bool deleted = false)
{
    // The lesson id derives from the course id, so course "c1" holds lesson "c1-l1", the one
    // progress() reports as completed. The quiz list is empty, so the quiz an attempt() names is
    // not in it.
    Json c{{"id", id},
           {"version", version},
           {"title", text("Module " + id)},
           {"description", text("Description")},
           {"lessons", Json::array({Json{{"id", id + "-l1"},
                                         {"title", text("Leçon 1")},
                                         {"body", text("<p>Bonjour</p>", "<p>Hello</p>")},
                                         {"imageRefs", Json::array()}}})},
           {"quizzes", Json::array()}};
    // The key is present only for a deleted course; a live one leaves it out, so the reader's
    // default is exercised too.
    if (deleted)
        c["deleted"] = true;
    return c;
}

inline Json resource(const std::string& id, const std::string& courseId, std::int64_t version,
                     bool deleted = false, const std::string& mimeType = "application/pdf")
{
    Json r{{"id", id},
           {"courseId", courseId},
           {"kind", "file"},
           {"title", text("Fiche " + id)},
           {"url", "https://files.example.org/" + id},
           {"mimeType", mimeType},
           {"version", version}};
    // As in course(), a live resource has no deleted key.
    if (deleted)
        r["deleted"] = true;
    return r;
}

inline Json learner(const std::string& id, bool synced = false, const std::string& birthDate = "1990-04-12")
{
    Json l{{"id", id},
           {"fullName", "Awa Ngono"},
           {"phone", "699000000"},
           {"matricule", "M-42"},
           {"administrationId", "minfi"},
           {"regionId", "centre"}};
    // Passing an empty birthDate drops the key, which gives the form of a learner without one.
    if (!birthDate.empty())
        l["birthDate"] = birthDate;
    // Added after birthDate so that the key order stays the same with or without it.
    l["createdAt"] = "2024-01-01T08:00:00.000Z";
    l["synced"] = synced;
    return l;
}

inline Json attempt(const std::string& id, const std::string& learnerId, const std::string& quizId = "q1")
{
    // The figures agree with each other: 1 of 2 is 50 percent, and 10:00 to 10:05 is 300 seconds.
    // The one answer selects a single option, which becomes a one-element array.
    return Json{{"id", id},
                {"learnerId", learnerId},
                {"quizId", quizId},
                {"answers", Json::array({Json{{"questionId", "qq1"}, {"selectedOptionIds", {"o1"}}}})},
                {"score", 1},
                {"maxScore", 2},
                {"percentage", 50},
                {"startedAt", "2024-02-01T10:00:00.000Z"},
                {"finishedAt", "2024-02-01T10:05:00.000Z"},
                {"durationSec", 300},
                {"synced", false}};
}

inline Json progress(const std::string& id, const std::string& learnerId, const std::string& courseId)
{
    // The completed lesson is the one course() builds for the same courseId.
    return Json{{"id", id},
                {"learnerId", learnerId},
                {"courseId", courseId},
                {"completedLessonIds", Json::array({courseId + "-l1"})},
                {"percentComplete", 40},
                {"lastAccessAt", "2024-02-01T10:00:00.000Z"},
                {"synced", false}};
}

inline Json enrollment(const std::string& learnerId, const std::string& courseId)
{
    // The id is made from the pair, so the same learner and course give the same enrollment id:
    // "l1" and "c1" give "enr-l1-c1".
    return Json{{"id", "enr-" + learnerId + "-" + courseId},
                {"learnerId", learnerId},
                {"courseId", courseId},
                {"enrolledAt", "2024-02-01T11:00:00.000"},
                {"status", "active"}};
}

} // namespace quillora::test::samples
