/*
 * Turns the JSON text of one stored row into a typed record by parsing it with simdjson and
 * copying the wanted fields out by key. The small readers report success as a bool, and each
 * record function chains them with ||, so the first missing or mistyped required field ends the
 * work with nullopt and a half-filled record never reaches the caller. All of them share one
 * parser per thread, whose document is overwritten by the next parse, so what leaves here must be
 * owned copies.
 */
#include "data/activity_fast_decode.h"

#include <simdjson.h>

namespace quillora::fast_decode {
namespace {

using simdjson::dom::element;
using simdjson::dom::object;

// One parser per thread: the interface and the synchronisation worker each decode rows.
simdjson::dom::parser& parser()
{
    // Reusing the parser keeps its buffers from row to row. The objects, arrays and string views
    // it hands out point into its current document, so another parse on the same thread
    // invalidates them: finish with one row before starting the next.
    thread_local simdjson::dom::parser p;
    return p;
}

bool readString(const object& obj, std::string_view key, std::string& out)
{
    std::string_view v;
    if (obj[key].get_string().get(v) != simdjson::SUCCESS)
        return false;
    // The view points into the parser's document, so the text is copied before the next row
    // replaces it.
    out.assign(v);
    return true;
}

// Absent or null gives none; any other non-string fails the fast path.
bool readOptionalString(const object& obj, std::string_view key, std::optional<std::string>& out)
{
    element e;
    if (obj[key].get(e) != simdjson::SUCCESS || e.is_null()) {
        out.reset();
        return true;
    }
    std::string_view v;
    if (e.get_string().get(v) != simdjson::SUCCESS)
        return false;
    out = std::string(v);
    return true;
}

// An integer too large for a signed 64-bit value, such as 9223372036854775808, has the type UINT64
// and fails here too.
bool readInt(const object& obj, std::string_view key, std::int64_t& out)
{
    element e;
    if (obj[key].get(e) != simdjson::SUCCESS)
        return false;
    // Only integers written as integers: 1.0 is a real and must fail like the strict reader.
    if (e.type() != simdjson::dom::element_type::INT64)
        return false;
    return e.get_int64().get(out) == simdjson::SUCCESS;
}

// A missing or null flag reads as false, while a present value must be a JSON boolean: the number
// 1 fails the row.
bool readOptionalBool(const object& obj, std::string_view key, bool& out)
{
    element e;
    if (obj[key].get(e) != simdjson::SUCCESS || e.is_null()) {
        out = false;
        return true;
    }
    return e.get_bool().get(out) == simdjson::SUCCESS;
}

// The key is required, but an empty array is a valid value. When a later element is not a string,
// the earlier ones stay in the output, which is harmless because the callers drop the whole record
// on false.
bool readStringArray(const object& obj, std::string_view key, std::vector<std::string>& out)
{
    simdjson::dom::array arr;
    if (obj[key].get_array().get(arr) != simdjson::SUCCESS)
        return false;
    out.clear();
    for (element e : arr) {
        std::string_view v;
        if (e.get_string().get(v) != simdjson::SUCCESS)
            return false;
        out.emplace_back(v);
    }
    return true;
}

bool parseObject(std::string_view json, object& out)
{
    element root;
    if (parser().parse(json.data(), json.size()).get(root) != simdjson::SUCCESS)
        return false;
    return root.get_object().get(out) == simdjson::SUCCESS;
}

} // namespace

std::optional<Attempt> attempt(std::string_view json)
{
    object o;
    if (!parseObject(json, o))
        return std::nullopt;
    Attempt a;
    // Looked up along with the plain fields but walked only after they have all passed, so a row
    // that fails on one of them costs no copying of answers.
    simdjson::dom::array answers;
    if (!readString(o, "id", a.id) || !readString(o, "learnerId", a.learnerId) ||
        !readString(o, "quizId", a.quizId) || o["answers"].get_array().get(answers) != simdjson::SUCCESS ||
        !readInt(o, "score", a.score) || !readInt(o, "maxScore", a.maxScore) ||
        !readInt(o, "percentage", a.percentage) || !readString(o, "startedAt", a.startedAt) ||
        !readString(o, "finishedAt", a.finishedAt) || !readInt(o, "durationSec", a.durationSec) ||
        !readOptionalBool(o, "synced", a.synced))
        return std::nullopt;
    a.answers.reserve(answers.size());
    for (element e : answers) {
        object answer;
        AnswerRecord r;
        if (e.get_object().get(answer) != simdjson::SUCCESS ||
            !readString(answer, "questionId", r.questionId) ||
            !readStringArray(answer, "selectedOptionIds", r.selectedOptionIds))
            return std::nullopt;
        a.answers.push_back(std::move(r));
    }
    return a;
}

std::optional<Progress> progress(std::string_view json)
{
    object o;
    if (!parseObject(json, o))
        return std::nullopt;
    Progress p;
    if (!readString(o, "id", p.id) || !readString(o, "learnerId", p.learnerId) ||
        !readString(o, "courseId", p.courseId) ||
        !readStringArray(o, "completedLessonIds", p.completedLessonIds) ||
        !readInt(o, "percentComplete", p.percentComplete) || !readString(o, "lastAccessAt", p.lastAccessAt) ||
        !readOptionalBool(o, "synced", p.synced))
        return std::nullopt;
    return p;
}

// A session may lack its lesson, its course or both; those two stay empty, while the other fields
// except the synced flag are required.
std::optional<Session> session(std::string_view json)
{
    object o;
    if (!parseObject(json, o))
        return std::nullopt;
    Session s;
    if (!readString(o, "id", s.id) || !readString(o, "learnerId", s.learnerId) ||
        !readOptionalString(o, "lessonId", s.lessonId) || !readOptionalString(o, "courseId", s.courseId) ||
        !readString(o, "startedAt", s.startedAt) || !readInt(o, "durationSec", s.durationSec) ||
        !readOptionalBool(o, "synced", s.synced))
        return std::nullopt;
    return s;
}

} // namespace quillora::fast_decode
