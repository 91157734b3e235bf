/*
 * Turns the server's JSON answers into records, one reader for each operation. Each reader runs
 * its whole extraction inside decode, with the operation's path as the record name, so that a
 * failure names the call it came from. Nested records are read by their own fromJson, and a single
 * bad element fails the whole answer: callers get a complete result or an exception, never a
 * partial one.
 */
#include "models/api_answers.h"

#include "models/json_read.h"

namespace quillora {
namespace {

using namespace json_read;

// The strict readers raise DecodeError themselves; a JSON library error (a value of the wrong type
// deep in a record) becomes one too, so that callers see one kind of decoding failure.
template <typename Read> auto decode(const std::string& what, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const DecodeError&) {
        // Passed on unchanged, because it already names the record and member at fault; the
        // handler below can only say "(body)".
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw DecodeError(what, "(body)", e.what());
    }
}

// An optional array of strings: absent or null is empty, any element that is not a string fails.
std::vector<std::string> optionalStringArray(const Json& obj, const char* record, const char* key)
{
    // Tested first because the strict reader below does not accept a missing member. An empty
    // array and an absent one give the same result.
    if (isMissing(obj, key))
        return {};
    return requiredStringArray(obj, record, key);
}

} // namespace

ReferenceLists readReferenceAnswer(const Json& answer)
{
    static const char* const what = "/api/reference";
    return decode(what, [&] {
        return ReferenceLists{
            requiredObjectArray<Administration>(answer, what, "administrations", Administration::fromJson),
            requiredObjectArray<Region>(answer, what, "regions", Region::fromJson)};
    });
}

std::vector<Course> readContentAnswer(const Json& answer)
{
    static const char* const what = "/api/content";
    return decode(what, [&] { return requiredObjectArray<Course>(answer, what, "courses", Course::fromJson); });
}

std::vector<CourseResource> readResourcesAnswer(const Json& answer)
{
    static const char* const what = "/api/resources";
    return decode(what, [&] {
        return requiredObjectArray<CourseResource>(answer, what, "resources", CourseResource::fromJson);
    });
}

UpsertedLearner readUpsertedLearnerAnswer(const Json& answer)
{
    static const char* const what = "/api/learners";
    return decode(what, [&] {
        // Both members are required: without the merged flag the answer is refused, not taken as
        // false.
        return UpsertedLearner{requiredString(answer, what, "id"), requiredBool(answer, what, "merged")};
    });
}

RestoredAccount readRestoreAnswer(const Json& answer)
{
    static const char* const what = "/api/learners/restore";
    return decode(what, [&] {
        // On an answer that is not an object, find returns end(), so a bare array or string also
        // ends in the error below.
        const auto learner = answer.find("learner");
        if (learner == answer.end() || !learner->is_object())
            throw DecodeError(what, "learner", "expected an object");
        // The lists are required even when there is nothing to restore: a new account must send
        // empty arrays, since a missing one fails the whole restore.
        return RestoredAccount{Learner::fromJson(*learner),
                               requiredObjectArray<Progress>(answer, what, "progress", Progress::fromJson),
                               requiredObjectArray<Attempt>(answer, what, "attempts", Attempt::fromJson),
                               requiredObjectArray<Enrollment>(answer, what, "enrollments", Enrollment::fromJson),
                               requiredStringArray(answer, what, "approvedCertificates")};
    });
}

CommunityLinks readCommunityAnswer(const Json& answer)
{
    static const char* const what = "/api/community";
    return decode(what, [&] {
        // A link that is absent becomes an empty string, so callers test for emptiness and cannot
        // tell it from a link sent empty.
        return CommunityLinks{optionalString(answer, what, "telegram").value_or(""),
                              optionalString(answer, what, "whatsapp").value_or("")};
    });
}

StatsUploadResult readStatsAnswer(const Json& answer)
{
    static const char* const what = "/api/stats";
    return decode(what, [&] {
        // These lists are optional, unlike those of the restore answer: a reply of {} is valid and
        // means that nothing was accepted, approved or withdrawn.
        return StatsUploadResult{optionalStringArray(answer, what, "acceptedIds"),
                                 optionalStringArray(answer, what, "approvedCertificates"),
                                 optionalStringArray(answer, what, "staffWithdrawnCourses")};
    });
}

} // namespace quillora
