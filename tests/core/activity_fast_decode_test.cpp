/*
 * Checks the fast decoder for activity rows against the strict fromJson readers. On regular rows
 * both must produce equal objects. On irregular rows the fast decoder returns nothing, which
 * leaves the decision to the strict path, and that path throws for the rows listed here. The
 * irregular rows are made from one good row by changing a single member, apart from two that are
 * written out by hand.
 */
#include "data/activity_fast_decode.h"
#include "models/json_read.h"

#include <gtest/gtest.h>

using namespace quillora;

namespace {

// The unknown member "extra" and the empty option list belong to a regular row: the fast decoder
// must skip the first and accept the second.
const char* kAttempt =
    R"({"id":"a","learnerId":"u","quizId":"q","answers":[{"questionId":"x","selectedOptionIds":["o1","o2"]},
  {"questionId":"y","selectedOptionIds":[]}],"score":3,"maxScore":4,"percentage":75,"startedAt":"s","finishedAt":"f",
  "durationSec":12,"synced":true,"extra":{"ignored":[1,2]}})";

// Replaces one member of a JSON object text and returns the new text.
std::string with(const char* base, const std::string& key, const Json& value)
{
    Json j = Json::parse(base);
    // A discarded value is no JSON value, so it can mark a member for removal; null could not, as
    // it would be stored as null.
    if (value.is_discarded())
        j.erase(key);
    else
        j[key] = value;
    return j.dump();
}

} // namespace

// The session rows cover optional members both as null and left out; the two decoders must agree
// on either form.
TEST(ActivityFastDecode, AgreesWithStrictReaderOnValidRows)
{
    EXPECT_EQ(fast_decode::attempt(kAttempt), Attempt::fromJson(Json::parse(kAttempt)));
    const char* progress =
        R"({"id":"p","learnerId":"u","courseId":"c","completedLessonIds":["l1"],"percentComplete":40,"lastAccessAt":"t"})";
    EXPECT_EQ(fast_decode::progress(progress), Progress::fromJson(Json::parse(progress)));
    for (
        const char* session :
        {R"({"id":"s","learnerId":"u","lessonId":null,"courseId":"c","startedAt":"t","durationSec":5,"synced":null})",
         R"({"id":"s","learnerId":"u","startedAt":"t","durationSec":5})"})
        EXPECT_EQ(fast_decode::session(session), Session::fromJson(Json::parse(session))) << session;
}

TEST(ActivityFastDecode, LeavesEveryIrregularRowToTheStrictReader)
{
    const Json discarded = Json(Json::value_t::discarded);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"integer written 1.0", with(kAttempt, "score", 1.0)},
        {"integer as string", with(kAttempt, "percentage", "75")},
        {"missing member", with(kAttempt, "quizId", discarded)},
        {"synced of another type", with(kAttempt, "synced", 1)},
        {"answer not an object", with(kAttempt, "answers", Json::parse("[3]"))},
        {"option id not a string",
         with(kAttempt, "answers", Json::parse(R"([{"questionId":"x","selectedOptionIds":[1]}])"))},
        {"not json", "{\"id\":"},
        {"not an object", "[]"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_FALSE(fast_decode::attempt(text)) << name;
        // The strict reader must fail as well, so an empty fast result never hides a row listed
        // here that could have been read. For the cut text the exception already comes from
        // Json::parse.
        EXPECT_ANY_THROW(Attempt::fromJson(Json::parse(text))) << name;
    }
}
