#pragma once

// The figures of the dashboard: one stat per enrolled module, the counts and averages over them,
// the rewards, the study time of the last fourteen days, and which module the dashboard puts
// forward. Computed from records already read (data/dashboard_records.h reads them).

#include "logic/clock.h"
#include "logic/course_structure.h"
#include "logic/gamification.h"
#include "logic/iso_time.h"
#include "models/activity.h"
#include "models/course.h"
#include "models/learner.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora {

enum class CourseState { notStarted, inProgress, completed };

struct CourseStat {
    Course course;
    std::int64_t percent = 0;
    std::optional<std::string> lastAccessAt; // none without a progress record

    // Completed at 100 % or more; not started without any access and below 1 %; otherwise in
    // progress (an opened module at 0 % included).
    CourseState state() const;
};

struct StudyDay {
    CivilDate date; // local calendar day
    std::int64_t seconds = 0;
};

struct DashboardFigures {
    std::optional<Learner> learner;
    std::vector<CourseStat> courseStats; // enrolled modules, in course-list order
    std::int64_t inProgressCount = 0;
    std::int64_t completedCount = 0;
    std::int64_t quizzesPassed = 0;
    std::optional<std::int64_t> averageScore; // none when no quiz was attempted
    std::int64_t averageProgress = 0;
    GamificationStats rewards;
    std::vector<StudyDay> studyDays; // the last fourteen local days, oldest first, today last
    std::int64_t studySeconds = 0;   // over those days
};

inline constexpr int kStudyChartDays = 14;

// Everything the figures are computed from, read in the dashboard's order. Attempts and sessions
// come as aggregates the database computes, never as records read one by one: a long history costs
// a scan inside SQLite, not tens of thousands of decoded records.
struct DashboardRecords {
    std::optional<Learner> learner;
    CourseList courses;
    std::set<std::string> enrolledCourseIds;
    std::vector<Progress> progress;
    BestPercentages bestOfAnyLearner; // over every stored attempt: what the rewards count
    BestPercentages learnerBest;      // the current learner's best percentage per quiz
    std::vector<std::string> activityDays; // UTC days of sessions started and attempts finished
    std::vector<StudySpan> recentStudy;    // sessions that may fall in the study chart's days
};

DashboardFigures computeDashboardFigures(const DashboardRecords& records, TimePoint now);

// The earliest stored start ("YYYY-MM-DD") of a session that may fall on the study chart's local
// days, whatever zone its time was written in: two days before the chart's first day.
std::string studyChartLowerBound(TimePoint now);

enum class HighlightKind { nothing, resume, start, allDone };

struct Highlight {
    HighlightKind kind = HighlightKind::nothing;
    const CourseStat* stat = nullptr; // set for resume and start
};

// The module in progress accessed last, else the first not started, else all done when there are
// modules at all.
Highlight highlightOf(const std::vector<CourseStat>& stats);

// In progress, then not started, then completed; most recent access first within each group,
// equal keys in course-list order.
std::vector<const CourseStat*> yourCoursesOrder(const std::vector<CourseStat>& stats);

} // namespace quillora
