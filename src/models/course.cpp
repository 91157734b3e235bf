/*
 * Converts courses, with their lessons, quizzes, questions and answer options, between JSON and
 * structs. Reading runs top down: Course::fromJson hands each array element to the reader of its
 * type, and a DecodeError raised in a nested reader passes up through its callers, so one bad
 * option rejects the whole course. Writing walks the same tree through recordsToJson and leaves
 * out empty optionals, which then read back as empty. Lessons and quizzes take their section
 * through parseSection, which accepts more shapes than the other readers do.
 */
#include "models/course.h"

#include "models/json_read.h"
#include "models/json_write.h"
#include "models/unicode_text.h"

namespace quillora {

using namespace json_read;

// Only a real JSON object can make this raise DecodeError. A number, boolean, array or blank
// string counts as no section, so the record around it still loads.
std::optional<LocalizedText> parseSection(const Json* raw)
{
    if (raw == nullptr || raw->is_null())
        return std::nullopt;
    if (raw->is_object())
        return LocalizedText::fromJson(*raw); // a malformed object fails the whole record
    if (!raw->is_string())
        return std::nullopt;
    const std::string& label = raw->get_ref<const std::string&>();
    if (trimUnicode(label).empty())
        return std::nullopt;
    // Some authoring tools serialise the bilingual label into the string.
    const Json decoded = Json::parse(label, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, text that is not JSON gives a discarded value, which is not an object.
    // The string {"fr":"Bases","en":"Basics"} yields both texts, while {"fr":3} raises DecodeError
    // inside the try and is kept as a plain label.
    if (decoded.is_object()) {
        try {
            return LocalizedText::fromJson(decoded);
        } catch (const DecodeError&) {
            // falls through to the plain label
        }
    }
    // Text that parses to something other than an object also ends here, so "42" stays the label
    // 42. The label is stored untrimmed and serves both languages.
    return LocalizedText{label, label};
}

QuestionOption QuestionOption::fromJson(const Json& json)
{
    requireObject(json, "QuestionOption");
    return {requiredString(json, "QuestionOption", "id"),
            requiredLocalizedText(json, "QuestionOption", "label")};
}

Json QuestionOption::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["label"] = label.toJson();
    return json;
}

// Any string is accepted as type; an unknown one loads and isMultiple() then treats the question
// as single choice.
Question Question::fromJson(const Json& json)
{
    constexpr const char* R = "Question";
    requireObject(json, R);
    Question q;
    q.id = requiredString(json, R, "id");
    q.type = requiredString(json, R, "type");
    q.prompt = requiredLocalizedText(json, R, "prompt");
    // An element that is not an object is reported as Question.options, whereas a fault inside an
    // option is reported under QuestionOption.
    q.options = requiredObjectArray<QuestionOption>(json, R, "options", QuestionOption::fromJson);
    q.correctOptionIds = requiredStringArray(json, R, "correctOptionIds");
    q.points = requiredInt(json, R, "points");
    q.context = optionalLocalizedText(json, R, "context");
    q.explanation = optionalLocalizedText(json, R, "explanation");
    return q;
}

Json Question::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["type"] = type;
    json["prompt"] = prompt.toJson();
    json["options"] = recordsToJson(options);
    json["correctOptionIds"] = correctOptionIds;
    json["points"] = points;
    // An absent member and an empty optional mean the same to fromJson, so omitting it keeps the
    // round trip equal.
    if (context)
        json["context"] = context->toJson();
    if (explanation)
        json["explanation"] = explanation->toJson();
    return json;
}

Quiz Quiz::fromJson(const Json& json)
{
    constexpr const char* R = "Quiz";
    requireObject(json, R);
    Quiz q;
    q.id = requiredString(json, R, "id");
    q.version = requiredInt(json, R, "version");
    q.title = requiredLocalizedText(json, R, "title");
    q.questions = requiredObjectArray<Question>(json, R, "questions", Question::fromJson);
    // memberOrNull passes the raw value on because optionalLocalizedText would refuse a section
    // given as a string.
    q.section = parseSection(memberOrNull(json, "section"));
    // The flags fall back to true, matching the defaults in the struct, so a quiz without them
    // counts for the certificate, reveals answers and gates progression. A non-boolean value still
    // fails.
    q.requiredForCertificate = optionalBool(json, R, "requiredForCertificate", true);
    q.passThreshold = optionalInt(json, R, "passThreshold");
    q.revealAnswers = optionalBool(json, R, "revealAnswers", true);
    q.gatesProgression = optionalBool(json, R, "gatesProgression", true);
    return q;
}

Json Quiz::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["version"] = version;
    json["title"] = title.toJson();
    json["questions"] = recordsToJson(questions);
    if (section)
        json["section"] = section->toJson();
    // The three flags are written even at their default values, unlike those of Course.
    json["requiredForCertificate"] = requiredForCertificate;
    if (passThreshold)
        json["passThreshold"] = *passThreshold;
    json["revealAnswers"] = revealAnswers;
    json["gatesProgression"] = gatesProgression;
    return json;
}

Lesson Lesson::fromJson(const Json& json)
{
    constexpr const char* R = "Lesson";
    requireObject(json, R);
    Lesson l;
    l.id = requiredString(json, R, "id");
    l.title = requiredLocalizedText(json, R, "title");
    l.body = requiredLocalizedText(json, R, "body");
    l.imageRefs = requiredStringArray(json, R, "imageRefs");
    // Same lenient reading as for quizzes, so both kinds of record accept the same section forms.
    l.section = parseSection(memberOrNull(json, "section"));
    return l;
}

Json Lesson::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["title"] = title.toJson();
    json["body"] = body.toJson();
    json["imageRefs"] = imageRefs;
    if (section)
        json["section"] = section->toJson();
    return json;
}

// Linear search; with duplicate ids the first quiz wins. The pointer refers into this course's own
// vector, so it dangles once the course is destroyed or quizzes is changed. Callers working from a
// CourseList must keep their shared pointer while they use it.
const Quiz* Course::findQuiz(const std::string& quizId) const
{
    for (const auto& q : quizzes)
        if (q.id == quizId)
            return &q;
    return nullptr;
}

// Same lookup and pointer lifetime as findQuiz, over lessons.
const Lesson* Course::findLesson(const std::string& lessonId) const
{
    for (const auto& l : lessons)
        if (l.id == lessonId)
            return &l;
    return nullptr;
}

// Requires the lessons and quizzes arrays to be present, though either may be empty.
Course Course::fromJson(const Json& json)
{
    constexpr const char* R = "Course";
    requireObject(json, R);
    Course c;
    c.id = requiredString(json, R, "id");
    c.version = requiredInt(json, R, "version");
    c.title = requiredLocalizedText(json, R, "title");
    c.description = requiredLocalizedText(json, R, "description");
    c.imageUrl = optionalString(json, R, "imageUrl");
    c.estimatedMinutes = optionalInt(json, R, "estimatedMinutes");
    c.lessons = requiredObjectArray<Lesson>(json, R, "lessons", Lesson::fromJson);
    c.quizzes = requiredObjectArray<Quiz>(json, R, "quizzes", Quiz::fromJson);
    c.sequentialUnlock = optionalBool(json, R, "sequentialUnlock", false);
    c.certificateStatement = optionalLocalizedText(json, R, "certificateStatement");
    c.active = optionalBool(json, R, "active", true);
    c.deleted = optionalBool(json, R, "deleted", false);
    return c;
}

Json Course::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["version"] = version;
    json["title"] = title.toJson();
    json["description"] = description.toJson();
    if (imageUrl)
        json["imageUrl"] = *imageUrl;
    if (estimatedMinutes)
        json["estimatedMinutes"] = *estimatedMinutes;
    json["lessons"] = recordsToJson(lessons);
    json["quizzes"] = recordsToJson(quizzes);
    // The last three flags are written only when they differ from what fromJson assumes: false,
    // true and false in turn. Changing a default there without changing the test here would flip
    // the flag on the next read.
    if (sequentialUnlock)
        json["sequentialUnlock"] = true;
    if (certificateStatement)
        json["certificateStatement"] = certificateStatement->toJson();
    if (!active)
        json["active"] = false;
    if (deleted)
        json["deleted"] = true;
    return json;
}

} // namespace quillora
