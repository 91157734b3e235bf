#pragma once

// The answers of the programme server's API, read as records. Plain JSON in, records out, so that
// the client and the fuzzing of what a server may send share one reader. Every reader raises
// DecodeError naming the operation for a member of the wrong shape or type.

#include "models/activity.h"
#include "models/course.h"
#include "models/course_resource.h"
#include "models/learner.h"
#include "models/reference.h"

#include <string>
#include <vector>

namespace quillora {

struct ReferenceLists {
    std::vector<Administration> administrations;
    std::vector<Region> regions;
};

struct UpsertedLearner {
    std::string id; // the server's id for the learner; may differ from the one sent
    bool merged = false;
};

// A learner's account as the server keeps it, for a fresh device.
struct RestoredAccount {
    Learner learner;
    std::vector<Progress> progress;
    std::vector<Attempt> attempts;
    std::vector<Enrollment> enrollments;
    std::vector<std::string> approvedCertificates;
};

struct CommunityLinks {
    std::string telegram;
    std::string whatsapp;
};

struct StatsUploadResult {
    std::vector<std::string> acceptedIds;
    std::vector<std::string> approvedCertificates;
    std::vector<std::string> staffWithdrawnCourses;
};

ReferenceLists readReferenceAnswer(const Json& answer);
std::vector<Course> readContentAnswer(const Json& answer);
std::vector<CourseResource> readResourcesAnswer(const Json& answer);
UpsertedLearner readUpsertedLearnerAnswer(const Json& answer);
RestoredAccount readRestoreAnswer(const Json& answer);
CommunityLinks readCommunityAnswer(const Json& answer);
StatsUploadResult readStatsAnswer(const Json& answer);

} // namespace quillora
