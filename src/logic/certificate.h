#pragma once

// Certificates: who may download one, the reference printed on it, and the request the server
// turns into a PDF.

#include "logic/clock.h"
#include "logic/course_structure.h"
#include "logic/grading.h"
#include "models/certificate_request.h"
#include "models/learner.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quillora {

// "VORKAD-M<module number>-<matricule in plain capitals>-<YYYYMMDD>", the date being the local
// date of `localTime`. The module number ends the course id after "-m"; "X" when it does not.
std::string certificateReference(std::string_view courseId, TimePoint localTime, std::string_view matricule);

// A module is completed when it has final exams and every one is passed: the quiz just graded by
// its own percentage, the others by the learner's record of passed quizzes.
bool isCourseCompleted(const Course& course, const Quiz& gradedQuiz, std::int64_t gradedPercentage,
                       const IdSet& passedQuizIds);

struct CertificateEligibility {
    bool completed = false;
    bool approved = false; // the module's staff have approved the certificate on the server

    bool offersDownload() const { return completed && approved; }
    bool awaitsApproval() const { return completed && !approved; }
};

CertificateEligibility certificateEligibility(const Course& course, const Quiz& gradedQuiz,
                                              std::int64_t gradedPercentage, const IdSet& passedQuizIds,
                                              const std::set<std::string>& approvedCourseIds);

// The request for the quiz result shown. The reference is computed only when the module has a
// certificate statement and there is a learner; the matricule is sent only with a learner.
CertificateRequest buildCertificateRequest(const std::string& learnerName, const Course& course,
                                           std::string_view lang, const GradeResult& result, TimePoint now,
                                           const Learner* learner,
                                           const std::optional<std::string>& administrationName);

} // namespace quillora
