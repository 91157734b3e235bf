/*
 * Converts the learner's activity records to and from JSON: answers, attempts, progress, sessions
 * and enrolments. Each fromJson first checks that it was given an object, then reads member by
 * member under the record's name, so that a decoding error can say where it arose. Each toJson
 * writes the same member names, which must stay in step with its reader. Values are carried as
 * they are, without checking one against another.
 */
#include "models/activity.h"

#include "models/json_read.h"
#include "models/json_write.h"

namespace quillora {

using namespace json_read;

AnswerRecord AnswerRecord::fromJson(const Json& json)
{
    requireObject(json, "AnswerRecord");
    // The braces fill the members in the order the header declares them, so reordering that
    // structure would swap what is read here.
    return {requiredString(json, "AnswerRecord", "questionId"),
            requiredStringArray(json, "AnswerRecord", "selectedOptionIds")};
}

Json AnswerRecord::toJson() const
{
    Json json = Json::object();
    json["questionId"] = questionId;
    json["selectedOptionIds"] = selectedOptionIds;
    return json;
}

Attempt Attempt::fromJson(const Json& json)
{
    constexpr const char* R = "Attempt";
    requireObject(json, R);
    Attempt a;
    a.id = requiredString(json, R, "id");
    a.learnerId = requiredString(json, R, "learnerId");
    a.quizId = requiredString(json, R, "quizId");
    // Each element goes through AnswerRecord::fromJson, so one malformed answer fails the whole
    // attempt instead of being dropped.
    a.answers = requiredObjectArray<AnswerRecord>(json, R, "answers", AnswerRecord::fromJson);
    a.score = requiredInt(json, R, "score");
    a.maxScore = requiredInt(json, R, "maxScore");
    // Taken as stored, not worked out from the score: 8 of 10 with a percentage of 70 is read as
    // 70.
    a.percentage = requiredInt(json, R, "percentage");
    a.startedAt = requiredString(json, R, "startedAt");
    a.finishedAt = requiredString(json, R, "finishedAt");
    a.durationSec = requiredInt(json, R, "durationSec");
    // The flag may be absent, and the record then counts as not synced.
    a.synced = optionalBool(json, R, "synced", false);
    return a;
}

Json Attempt::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["learnerId"] = learnerId;
    json["quizId"] = quizId;
    json["answers"] = recordsToJson(answers);
    json["score"] = score;
    json["maxScore"] = maxScore;
    json["percentage"] = percentage;
    json["startedAt"] = startedAt;
    json["finishedAt"] = finishedAt;
    json["durationSec"] = durationSec;
    json["synced"] = synced;
    return json;
}

Progress Progress::fromJson(const Json& json)
{
    constexpr const char* R = "Progress";
    requireObject(json, R);
    Progress p;
    p.id = requiredString(json, R, "id");
    p.learnerId = requiredString(json, R, "learnerId");
    p.courseId = requiredString(json, R, "courseId");
    p.completedLessonIds = requiredStringArray(json, R, "completedLessonIds");
    // Read on its own and not derived from the number of completed lessons, which this record
    // could not turn into a share without the course's total.
    p.percentComplete = requiredInt(json, R, "percentComplete");
    p.lastAccessAt = requiredString(json, R, "lastAccessAt");
    p.synced = optionalBool(json, R, "synced", false);
    return p;
}

Json Progress::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["learnerId"] = learnerId;
    json["courseId"] = courseId;
    json["completedLessonIds"] = completedLessonIds;
    json["percentComplete"] = percentComplete;
    json["lastAccessAt"] = lastAccessAt;
    json["synced"] = synced;
    return json;
}

Session Session::fromJson(const Json& json)
{
    constexpr const char* R = "Session";
    requireObject(json, R);
    Session s;
    s.id = requiredString(json, R, "id");
    s.learnerId = requiredString(json, R, "learnerId");
    // Both the lesson and the course may be missing; the session is still accepted.
    s.lessonId = optionalString(json, R, "lessonId");
    s.courseId = optionalString(json, R, "courseId");
    s.startedAt = requiredString(json, R, "startedAt");
    s.durationSec = requiredInt(json, R, "durationSec");
    s.synced = optionalBool(json, R, "synced", false);
    return s;
}

Json Session::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["learnerId"] = learnerId;
    // A missing lesson or course is written as an explicit null, so both keys are present in every
    // session, unlike an enrolment's withdrawal time, which is left out.
    json["lessonId"] = lessonId ? Json(*lessonId) : Json(nullptr);
    json["courseId"] = courseId ? Json(*courseId) : Json(nullptr);
    json["startedAt"] = startedAt;
    json["durationSec"] = durationSec;
    json["synced"] = synced;
    return json;
}

// Works on a copy and leaves the original untouched. Status and withdrawal time change together;
// on an enrolment already withdrawn, the new time replaces the earlier one.
Enrollment Enrollment::copyWith(std::string withdrawnAt) const
{
    Enrollment copy = *this;
    copy.status = EnrollmentStatus::withdrawn;
    copy.unenrolledAt = std::move(withdrawnAt);
    return copy;
}

Enrollment Enrollment::fromJson(const Json& json)
{
    constexpr const char* R = "Enrollment";
    requireObject(json, R);
    Enrollment e;
    e.id = requiredString(json, R, "id");
    e.learnerId = requiredString(json, R, "learnerId");
    e.courseId = requiredString(json, R, "courseId");
    e.enrolledAt = requiredString(json, R, "enrolledAt");
    e.unenrolledAt = optionalString(json, R, "unenrolledAt");
    // Only the exact text "withdrawn" withdraws; another string, such as "Withdrawn" or "paused",
    // reads as active. The member itself is required.
    e.status = requiredString(json, R, "status") == "withdrawn" ? EnrollmentStatus::withdrawn
                                                                : EnrollmentStatus::active;
    // The synced flag keeps its default of false here, so an enrolment marked as synced does not
    // compare equal to itself after a trip through JSON.
    return e;
}

Json Enrollment::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["learnerId"] = learnerId;
    json["courseId"] = courseId;
    json["enrolledAt"] = enrolledAt;
    if (unenrolledAt)
        json["unenrolledAt"] = *unenrolledAt;
    json["status"] = status == EnrollmentStatus::withdrawn ? "withdrawn" : "active";
    return json;
}

// The same learner and course give the same id each time: "l1" and "c2" make "enr-l1-c2". A second
// enrolment in that course therefore shares the id of the first.
std::string enrollmentId(const std::string& learnerId, const std::string& courseId)
{
    return "enr-" + learnerId + "-" + courseId;
}

} // namespace quillora
