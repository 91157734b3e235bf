/*
 * Checks how the course, learner, reference and activity records are read from JSON and written
 * back. The tests parse small texts, compare fields, then look at the members or the exact dump of
 * toJson, since the defaults left out and the member order are part of the format. Reading is
 * strict, and a member of the wrong type raises DecodeError for the whole record; a few values,
 * such as a numeric section label or an unknown status, fall back to a default instead.
 */
#include "models/activity.h"
#include "models/course.h"
#include "models/course_resource.h"
#include "models/json_read.h"
#include "models/learner.h"
#include "models/reference.h"

#include <gtest/gtest.h>

using namespace quillora;

namespace {

// Returns a fresh copy on each call, so tests can alter theirs freely. Optional members are left
// out, and the unknown member extra shows that the reader passes over what it does not know.
Json minimalCourse()
{
    return Json::parse(R"({
      "id":"c1","version":3,"title":{"fr":"T"},"description":{"fr":"D","en":"D"},
      "lessons":[{"id":"l1","title":{"fr":"L"},"body":{"fr":"<p>x</p>"},"imageRefs":[]}],
      "quizzes":[{"id":"q1","version":1,"title":{"fr":"Q"},"questions":[
        {"id":"qq","type":"single","prompt":{"fr":"?"},"options":[{"id":"a","label":{"fr":"A"}}],
         "correctOptionIds":["a"],"points":1}]}],
      "extra":"ignored"})");
}

} // namespace

TEST(CourseJson, DefaultsAndWriteBack)
{
    const Course c = Course::fromJson(minimalCourse());
    EXPECT_TRUE(c.active);
    EXPECT_FALSE(c.deleted);
    EXPECT_FALSE(c.sequentialUnlock);
    const Quiz& q = c.quizzes.at(0);
    EXPECT_TRUE(q.requiredForCertificate);
    EXPECT_TRUE(q.revealAnswers);
    EXPECT_TRUE(q.gatesProgression);
    EXPECT_FALSE(q.passThreshold.has_value());

    const Json back = c.toJson();
    // Course booleans at their default are left out on writing, but the three quiz booleans are
    // written even at theirs. The text therefore differs from what was read, while the record
    // decoded from it is equal.
    EXPECT_FALSE(back.contains("active"));
    EXPECT_FALSE(back.contains("deleted"));
    EXPECT_FALSE(back.contains("sequentialUnlock"));
    const Json& qb = back["quizzes"][0];
    EXPECT_EQ(qb["requiredForCertificate"], true);
    EXPECT_EQ(qb["revealAnswers"], true);
    EXPECT_EQ(qb["gatesProgression"], true);
    EXPECT_FALSE(qb.contains("passThreshold"));
    EXPECT_EQ(Course::fromJson(back), c);
}

TEST(CourseJson, WritesMembersInFixedOrder)
{
    Course c = Course::fromJson(minimalCourse());
    c.imageUrl = "data:image/svg+xml;base64,AA==";
    c.estimatedMinutes = 90;
    c.sequentialUnlock = true;
    c.certificateStatement = LocalizedText{"S", "S"};
    // Set against the defaults, because a true active or a false deleted would not be written and
    // its place in the order could not be seen.
    c.active = false;
    c.deleted = true;
    c.quizzes[0].passThreshold = 70;
    c.quizzes[0].section = LocalizedText{"A", "A"};
    c.quizzes[0].questions[0].context = LocalizedText{"ctx", "ctx"};
    c.quizzes[0].questions[0].explanation = LocalizedText{"why", "why"};
    c.lessons[0].section = LocalizedText{"A", "A"};

    // Lists the member names in the order Json keeps them. The check relies on Json holding
    // insertion order; a map sorted by name would put active first.
    auto keys = [](const Json& j) {
        std::vector<std::string> out;
        for (const auto& [k, v] : j.items())
            out.push_back(k);
        return out;
    };
    const Json j = c.toJson();
    EXPECT_EQ(keys(j), (std::vector<std::string>{"id", "version", "title", "description", "imageUrl",
                                                 "estimatedMinutes", "lessons", "quizzes", "sequentialUnlock",
                                                 "certificateStatement", "active", "deleted"}));
    EXPECT_EQ(
        keys(j["quizzes"][0]),
        (std::vector<std::string>{"id", "version", "title", "questions", "section", "requiredForCertificate",
                                  "passThreshold", "revealAnswers", "gatesProgression"}));
    EXPECT_EQ(keys(j["quizzes"][0]["questions"][0]),
              (std::vector<std::string>{"id", "type", "prompt", "options", "correctOptionIds", "points",
                                        "context", "explanation"}));
    EXPECT_EQ(keys(j["lessons"][0]),
              (std::vector<std::string>{"id", "title", "body", "imageRefs", "section"}));
    EXPECT_EQ(j["active"], false);
    EXPECT_EQ(Course::fromJson(j), c);
}

TEST(CourseJson, QuestionExplanationIsOptional)
{
    // Content written before explanations existed reads without one and is written back without one.
    const Course older = Course::fromJson(minimalCourse());
    EXPECT_FALSE(older.quizzes[0].questions[0].explanation.has_value());
    EXPECT_FALSE(older.toJson()["quizzes"][0]["questions"][0].contains("explanation"));

    Json j = minimalCourse();
    j["quizzes"][0]["questions"][0]["explanation"] = Json::parse(R"({"fr":"Parce que","en":"Because"})");
    const Course c = Course::fromJson(j);
    EXPECT_EQ(c.quizzes[0].questions[0].explanation, (LocalizedText{"Parce que", "Because"}));
    EXPECT_EQ(Course::fromJson(c.toJson()), c);

    // An explicit null counts as absent, but a number is an error: optional does not mean loosely
    // typed.
    j["quizzes"][0]["questions"][0]["explanation"] = Json(nullptr);
    EXPECT_FALSE(Course::fromJson(j).quizzes[0].questions[0].explanation.has_value());
    j["quizzes"][0]["questions"][0]["explanation"] = 3;
    EXPECT_THROW(Course::fromJson(j), DecodeError);
}

TEST(CourseJson, StrictTypesFailTheWholeCourse)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
    };
    // Whole values are refused when written as reals: 1.0 and 1e2 parse as floating-point numbers.
    // Optional members are checked as well, so a wrong type fails the course and does not fall
    // back to the default.
    const std::vector<Case> cases = {
        {"version written 1.0", [](Json& j) { j["version"] = 1.0; }},
        {"version with exponent", [](Json& j) { j["version"] = Json::parse("1e2"); }},
        {"points as string", [](Json& j) { j["quizzes"][0]["questions"][0]["points"] = "1"; }},
        {"missing id", [](Json& j) { j.erase("id"); }},
        {"lessons element not an object", [](Json& j) { j["lessons"].push_back(3); }},
        {"optional boolean of another type", [](Json& j) { j["sequentialUnlock"] = "yes"; }},
        {"quiz boolean of another type", [](Json& j) { j["quizzes"][0]["revealAnswers"] = 1; }},
        {"section object with numeric fr",
         [](Json& j) { j["lessons"][0]["section"] = Json::parse(R"({"fr":1})"); }},
        {"title text not a string", [](Json& j) { j["title"]["en"] = false; }},
        {"estimatedMinutes real", [](Json& j) { j["estimatedMinutes"] = 12.5; }},
    };
    for (const auto& c : cases) {
        Json j = minimalCourse();
        c.damage(j);
        EXPECT_THROW(Course::fromJson(j), DecodeError) << c.name;
    }
}

TEST(CourseJson, DecodeErrorNamesRecordAndMember)
{
    Json j = minimalCourse();
    j["quizzes"][0]["questions"][0]["points"] = "1";
    try {
        Course::fromJson(j);
        // Reached when nothing is thrown; without it the test would pass silently.
        FAIL();
    } catch (const DecodeError& e) {
        // The error names the innermost record, Question, although the call was made on the
        // course.
        EXPECT_EQ(e.record(), "Question");
        EXPECT_EQ(e.member(), "points");
    }
}

TEST(SectionLabel, EveryForm)
{
    struct Case {
        const char* raw; // JSON text of the section member; nullptr for absent
        std::optional<LocalizedText> expected;
    };
    // Blank text, the no-break space included, gives no label, but text that is kept is not
    // trimmed. A string holding a JSON object with text members is read as the two languages; one
    // that does not parse that way, such as {"fr":1}, stays plain text for both. Numbers, booleans
    // and arrays give none.
    const std::vector<Case> cases = {
        {nullptr, std::nullopt},
        {"null", std::nullopt},
        {R"("   ")", std::nullopt},
        {R"("\u00a0")", std::nullopt},
        {R"("Module 1")", LocalizedText{"Module 1", "Module 1"}},
        {R"("  Module 1 ")", LocalizedText{"  Module 1 ", "  Module 1 "}},
        {R"("{\"fr\":\"A\",\"en\":\"B\"}")", LocalizedText{"A", "B"}},
        {R"("[1,2]")", LocalizedText{"[1,2]", "[1,2]"}},
        {R"("{\"fr\":1}")", LocalizedText{R"({"fr":1})", R"({"fr":1})"}},
        {R"("{not json")", LocalizedText{"{not json", "{not json"}},
        {R"({"fr":"A","en":"B"})", LocalizedText{"A", "B"}},
        {"12", std::nullopt},
        {"true", std::nullopt},
        {"[\"x\"]", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<Json> raw;
        if (c.raw)
            raw = Json::parse(c.raw);
        // A null pointer stands for an absent member and differs from a pointer to a JSON null;
        // both must give none.
        EXPECT_EQ(parseSection(raw ? &*raw : nullptr), c.expected) << (c.raw ? c.raw : "(absent)");
    }
}

TEST(LearnerJson, OptionalMembersAndOrder)
{
    const Learner l = Learner::fromJson(Json::parse(R"({"id":"u","fullName":"A B","phone":"6","matricule":"M",
        "administrationId":"a","regionId":"r","createdAt":"2024-01-01T00:00:00.000Z","jobTitle":"Chef"})"));
    EXPECT_FALSE(l.synced);
    EXPECT_FALSE(l.gender.has_value());
    // The fixed order wins over the order read: jobTitle came last and is written before
    // createdAt. The absent gender is left out, whereas synced is written even when false.
    EXPECT_EQ(
        l.toJson().dump(),
        R"({"id":"u","fullName":"A B","phone":"6","matricule":"M","administrationId":"a","regionId":"r",)"
        R"("jobTitle":"Chef","createdAt":"2024-01-01T00:00:00.000Z","synced":false})");
    EXPECT_THROW(Learner::fromJson(Json::parse(R"({"id":"u"})")), DecodeError);
}

TEST(ReferenceJson, AdministrationGroupIsOptionalButTyped)
{
    const auto a = Administration::fromJson(Json::parse(R"({"id":"a","name":{"fr":"N"},"version":2})"));
    EXPECT_FALSE(a.group.has_value());
    // The missing English name reads as empty text and is written out as such.
    EXPECT_EQ(a.toJson().dump(), R"({"id":"a","name":{"fr":"N","en":""},"version":2})");
    EXPECT_THROW(Administration::fromJson(Json::parse(R"({"id":"a","name":{},"group":"x","version":2})")),
                 DecodeError);
    EXPECT_THROW(Region::fromJson(Json::parse(R"({"id":"r","name":{}})")), DecodeError);
}

TEST(ActivityJson, DefaultsAndNulls)
{
    const auto a = Attempt::fromJson(Json::parse(R"({"id":"1","learnerId":"u","quizId":"q",
        "answers":[{"questionId":"x","selectedOptionIds":[]}],"score":1,"maxScore":2,"percentage":50,
        "startedAt":"s","finishedAt":"f","durationSec":3})"));
    EXPECT_FALSE(a.synced);
    EXPECT_EQ(a.toJson()["synced"], false);
    EXPECT_EQ(Attempt::fromJson(a.toJson()), a);

    const auto e = Enrollment::fromJson(Json::parse(
        R"({"id":"enr-u-c","learnerId":"u","courseId":"c","enrolledAt":"2024-01-01T10:00:00","status":"paused"})"));
    // The word paused is not a known status and reads as active without an error.
    EXPECT_EQ(e.status, EnrollmentStatus::active);
    EXPECT_FALSE(e.toJson().contains("unenrolledAt"));
    // An attempt writes its synced flag into the JSON; an enrolment does not.
    EXPECT_FALSE(e.toJson().contains("synced"));
    const auto w = e.copyWith("2024-02-01T10:00:00");
    EXPECT_EQ(w.toJson()["status"], "withdrawn");
    EXPECT_EQ(w.toJson()["unenrolledAt"], "2024-02-01T10:00:00");

    Session s{"s", "u", std::nullopt, std::nullopt, "t", 5, false};
    // A session without a lesson writes lessonId as null, where an enrolment leaves an absent
    // unenrolledAt out.
    EXPECT_TRUE(s.toJson()["lessonId"].is_null());
    EXPECT_EQ(Session::fromJson(s.toJson()), s);

    // The ids may contain dashes themselves, so the joined id cannot be split back into learner
    // and course.
    EXPECT_EQ(enrollmentId("a-b", "c-d"), "enr-a-b-c-d");
}

TEST(ResourceJson, KindSortOrderAndOptionalKeys)
{
    const auto r = CourseResource::fromJson(Json::parse(
        R"({"id":"r","courseId":"c","kind":"LINK","title":{"fr":"T"},"url":"u","version":4,"deleted":false})"));
    // LINK is not recognised and falls back to file, which is also what gets written back, so the
    // word read is lost. sortOrder is written even at 0, deleted when it is true.
    EXPECT_EQ(r.kind, ResourceKind::file);
    EXPECT_EQ(r.sortOrder, 0);
    EXPECT_EQ(
        r.toJson().dump(),
        R"({"id":"r","courseId":"c","kind":"file","title":{"fr":"T","en":""},"url":"u","version":4,"sortOrder":0})");
    CourseResource d = r;
    d.deleted = true;
    EXPECT_EQ(d.toJson()["deleted"], true);
    EXPECT_THROW(CourseResource::fromJson(Json::parse(R"({"id":"r"})")), DecodeError);
}
