/*
 * Gathers the dashboard's input records through a repository and, for work off the interface
 * thread, wraps that in a connection opened just for the call. The same moment bounds the study
 * query and feeds the computation, so both agree on the time.
 */
#include "data/dashboard_records.h"

#include "data/database.h"

namespace quillora {

DashboardRecords readDashboardRecords(LearningRepository& repository, TimePoint now)
{
    DashboardRecords records;
    records.learner = repository.getCurrentLearner();
    records.courses = repository.listCourses();
    // Without a current learner, the enrolment and personal best fields keep their initial values.
    if (records.learner)
        records.enrolledCourseIds = repository.activeEnrollmentCourseIds(records.learner->id);
    records.progress = repository.listProgress();
    records.bestOfAnyLearner = repository.bestPercentageByQuizOfAnyLearner();
    if (records.learner)
        records.learnerBest = repository.bestPercentageByQuiz(records.learner->id);
    records.activityDays = repository.activityDays();
    records.recentStudy = repository.studySpansSince(studyChartLowerBound(now));
    return records;
}

DashboardFigures loadDashboardFigures(const std::string& databasePath, TimePoint now)
{
    sqlite::Connection db = openDatabaseForReading(databasePath);
    LearningRepository repository(db);
    return computeDashboardFigures(readDashboardRecords(repository, now), now);
}

} // namespace quillora
