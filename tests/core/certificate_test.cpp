/*
 * Checks the certificate rules: how the reference is composed, what the request contains and when
 * a learner may download. buildCertificateRequest takes the names, the course, the grade and a
 * moment in time, and the reference inside it must follow the same format that
 * certificateReference gives alone. Dates in the reference depend on the local time zone, so the
 * tests that compare one fix the zone first. Eligibility builds on course completion and adds the
 * staff's approval.
 */
#include "logic/certificate.h"

#include "support/course_builder.h"
#include "support/zone_guard.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quillora {
namespace {

using namespace quillora::testing;
using namespace std::chrono;

// Calendar parts are joined as system time, so the result does not shift with the zone a test has
// set.
TimePoint utc(int y, unsigned m, unsigned d, int hour, int minute = 0)
{
    return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

// The module comes from an ending of "-m" and digits, so "course-m3" gives M3, while a capital M,
// a trailing letter or a missing dash gives X. The matricule keeps its ASCII letters and digits in
// capitals: "A B/7 é-x" loses the spaces, slash, é and dash and becomes AB7X. If nothing remains,
// as with "--", the dashes around it stay and stand side by side.
TEST(CertificateReference, ComposesModuleMatriculeAndLocalDate)
{
    // Fixes the zone so that 10:00 UTC on 5 March gives 20240305 on every machine.
    const ZoneGuard tz("UTC");
    struct Case {
        const char* courseId;
        const char* matricule;
        const char* reference;
    };
    const Case cases[] = {
        {"course-m3", "ab-12", "VORKAD-M3-AB12-20240305"},
        {"course-m12", "A B/7 é-x", "VORKAD-M12-AB7X-20240305"},
        {"course-M12", "x", "VORKAD-X-X-20240305"},
        {"course-m12b", "x", "VORKAD-X-X-20240305"},
        {"m3", "x", "VORKAD-X-X-20240305"},
        {"-m", "x", "VORKAD-X-X-20240305"},
        {"course-m3", "", "VORKAD-M3--20240305"},
        {"course-m3", "--", "VORKAD-M3--20240305"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(certificateReference(c.courseId, utc(2024, 3, 5, 10), c.matricule), c.reference)
            << c.courseId;
}

TEST(CertificateReference, UsesTheLocalDateWhileTheRequestStampStaysInUtc)
{
    const ZoneGuard tz("Africa/Douala"); // UTC+1, no summer time
    // 23:30 UTC on 4 March is already 00:30 on 5 March in Douala, so the two dates differ and a
    // mix-up of zones would show.
    const TimePoint justAfterLocalMidnight = utc(2024, 3, 4, 23, 30);
    Course course = makeCourse("course-m2", {}, {});
    // French comes first and English second, so a request in "en" must carry "certifies".
    course.certificateStatement = LocalizedText{"atteste", "certifies"};
    Learner learner;
    learner.matricule = "m-9";
    GradeResult result;
    result.score = 9;
    result.maxScore = 10;
    result.percentage = 90;

    const CertificateRequest request =
        buildCertificateRequest("Awa Ngono", course, "en", result, justAfterLocalMidnight, &learner, "MINFI");
    EXPECT_EQ(request.certificateId, "VORKAD-M2-M9-20240305");
    EXPECT_EQ(request.dateIso, "2024-03-04T23:30:00.000Z");
    // The text is compared as a whole, so the order of the members is fixed too. The matricule is
    // sent as stored, "m-9", though the reference uses M9.
    EXPECT_EQ(
        request.toJson().dump(),
        R"({"learnerName":"Awa Ngono","courseTitle":"Module course-m2","score":9,"maxScore":10,)"
        R"("percentage":90,"dateIso":"2024-03-04T23:30:00.000Z","matricule":"m-9","administration":"MINFI",)"
        R"("certificateStatement":"certifies","certificateId":"VORKAD-M2-M9-20240305"})");
}

// A certificateId needs both a statement on the course and a learner: the first request lacks the
// statement, the second the learner, and neither gets an id. Unknown values are left out of the
// JSON, not sent as null.
TEST(CertificateRequest, SendsOnlyWhatIsKnown)
{
    Course course = makeCourse("course-m2", {}, {});
    GradeResult result;
    Learner learner;
    learner.matricule = "M1";

    const Json withoutStatement =
        buildCertificateRequest("A", course, "fr", result, utc(2024, 1, 1, 0), &learner, std::nullopt)
            .toJson();
    EXPECT_EQ(withoutStatement.dump(), R"({"learnerName":"A","courseTitle":"Module course-m2","score":0,)"
                                       R"("maxScore":0,"percentage":0,"dateIso":"2024-01-01T00:00:00.000Z",)"
                                       R"("matricule":"M1"})");

    course.certificateStatement = LocalizedText{"atteste", "certifies"};
    const CertificateRequest noLearner =
        buildCertificateRequest("A", course, "fr", result, utc(2024, 1, 1, 0), nullptr, std::nullopt);
    EXPECT_EQ(noLearner.certificateStatement, "atteste");
    EXPECT_FALSE(noLearner.certificateId);
    EXPECT_FALSE(noLearner.matricule);
}

TEST(CertificateEligibility, NeedsEveryFinalExamPassedAndTheStaffApproval)
{
    const Course course = makeCourse("c", {},
                                     {makeQuiz("QA"), makeQuiz("F1", nullptr, QuizKind::finalExam),
                                      makeQuiz("F2", nullptr, QuizKind::finalExam, 80)});
    // Refers to the third quiz inside the course, so the course must stay alive and unchanged
    // while it is in use.
    const Quiz& f2 = course.quizzes[2];

    // The set holds the exams passed before, and F2 is judged by the percentage given: 80 meets
    // its threshold of 80. QA is no final exam, so it is not required.
    EXPECT_TRUE(isCourseCompleted(course, f2, 80, {"F1"}));
    EXPECT_FALSE(isCourseCompleted(course, f2, 79, {"F1", "F2"})); // the graded quiz counts by its own result
    EXPECT_FALSE(isCourseCompleted(course, f2, 100, {}));
    const Course noFinal = makeCourse("c", {}, {makeQuiz("QA")});
    // Without a final exam a course cannot be completed, even if all its quizzes are passed.
    EXPECT_FALSE(isCourseCompleted(noFinal, noFinal.quizzes[0], 100, {"QA"}));

    const auto approved = certificateEligibility(course, f2, 90, {"F1"}, {"c"});
    EXPECT_TRUE(approved.offersDownload());
    EXPECT_FALSE(approved.awaitsApproval());
    // Completed but approved for another course: the learner waits instead of downloading.
    const auto waiting = certificateEligibility(course, f2, 90, {"F1"}, {"other"});
    EXPECT_FALSE(waiting.offersDownload());
    EXPECT_TRUE(waiting.awaitsApproval());
    // With 10 against a threshold of 80 the course is not completed, so even an existing approval
    // changes nothing and there is nothing to wait for.
    const auto notDone = certificateEligibility(course, f2, 10, {"F1"}, {"c"});
    EXPECT_FALSE(notDone.offersDownload());
    EXPECT_FALSE(notDone.awaitsApproval());
}

} // namespace
} // namespace quillora
