/*
 * Decides whether a graded quiz completes a course and gathers the data for its certificate.
 * Completion rests on the course's final exams, combining the result just graded with the quizzes
 * passed before. Eligibility and the request are built separately: building a request does not
 * check eligibility, so that is left to the caller.
 */
#include "logic/certificate.h"

#include "logic/iso_time.h"

#include <cstdio>

namespace quillora {
namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Scans back over the trailing digits and requires "-m" right before them: "intro-m12" gives
// "M12", while "intro12", "m12" and "intro-m" give "X". The digits are kept as written, so leading
// zeros stay.
std::string moduleCode(std::string_view courseId)
{
    std::size_t digitsStart = courseId.size();
    while (digitsStart > 0 && isAsciiDigit(courseId[digitsStart - 1]))
        --digitsStart;
    const bool matches =
        digitsStart < courseId.size() && digitsStart >= 2 && courseId.substr(digitsStart - 2, 2) == "-m";
    return matches ? "M" + std::string(courseId.substr(digitsStart)) : "X";
}

// Keeps ASCII letters, upper-cased, and digits, dropping everything else, separators included:
// "ab-12/c" becomes "AB12C".
std::string matriculeCode(std::string_view matricule)
{
    std::string code;
    for (char c : matricule) {
        if (c >= 'a' && c <= 'z')
            code += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || isAsciiDigit(c))
            code += c;
    }
    return code;
}

} // namespace

std::string certificateReference(std::string_view courseId, TimePoint localTime, std::string_view matricule)
{
    const CivilDate date = localDate(localTime);
    char dateText[16];
    // Month and day are zero-padded, so 2 March 2026 gives "20260302".
    std::snprintf(dateText, sizeof dateText, "%d%02d%02d", date.year, date.month, date.day);
    return "VORKAD-" + moduleCode(courseId) + "-" + matriculeCode(matricule) + "-" + dateText;
}

bool isCourseCompleted(const Course& course, const Quiz& gradedQuiz, std::int64_t gradedPercentage,
                       const IdSet& passedQuizIds)
{
    // Stays false for a course without a final exam, which therefore never counts as completed.
    bool hasFinalExam = false;
    for (const Quiz& quiz : course.quizzes) {
        if (!isFinalExam(quiz))
            continue;
        hasFinalExam = true;
        // The quiz just graded is judged by its new percentage alone, even if its id is among the
        // passed ones; reaching the threshold exactly is a pass. Other final exams must already be
        // in the passed set.
        const bool passed = quiz.id == gradedQuiz.id ? gradedPercentage >= passThresholdOf(gradedQuiz)
                                                     : passedQuizIds.contains(quiz.id);
        if (!passed)
            return false;
    }
    return hasFinalExam;
}

CertificateEligibility certificateEligibility(const Course& course, const Quiz& gradedQuiz,
                                              std::int64_t gradedPercentage, const IdSet& passedQuizIds,
                                              const std::set<std::string>& approvedCourseIds)
{
    // Completion and approval are worked out independently, so a caller can tell which one is
    // lacking.
    return {isCourseCompleted(course, gradedQuiz, gradedPercentage, passedQuizIds),
            approvedCourseIds.contains(course.id)};
}

CertificateRequest buildCertificateRequest(const std::string& learnerName, const Course& course,
                                           std::string_view lang, const GradeResult& result, TimePoint now,
                                           const Learner* learner,
                                           const std::optional<std::string>& administrationName)
{
    CertificateRequest request;
    request.learnerName = learnerName;
    request.courseTitle = course.title.localize(lang);
    request.score = result.score;
    request.maxScore = result.maxScore;
    request.percentage = result.percentage;
    request.dateIso = formatUtcIso(now);
    // The learner may be null; the request then carries neither matricule nor certificate id.
    if (learner)
        request.matricule = learner->matricule;
    request.administration = administrationName;
    if (course.certificateStatement) {
        request.certificateStatement = course.certificateStatement->localize(lang);
        // The reference needs both a certificate statement on the course and a learner, as the
        // matricule is part of it.
        if (learner)
            request.certificateId = certificateReference(course.id, now, learner->matricule);
    }
    return request;
}

} // namespace quillora
