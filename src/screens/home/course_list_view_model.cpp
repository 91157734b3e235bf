/*
 * Reads the courses, the learner's enrolments and the progress in one go, and turns them into
 * cards. load() filters the courses and replaces the three sets of data together, then buildRows()
 * makes the rows from them; a language change runs buildRows() alone, without reading again. An
 * absent m_courses means still loading, while an empty one means that there is nothing to show.
 */
#include "screens/home/course_list_view_model.h"

#include "data/progress_service.h"
#include "logic/course_structure.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quillora {

CourseListViewModel::CourseListViewModel(QObject* parent)
    : ScreenModel(parent), m_rows(RowListModel::of<CourseCardRow>(this))
{
    // Titles, descriptions and badges read differently in the other language.
    connect(this, &ScreenModel::textsChanged, this, &CourseListViewModel::buildRows);
}

void CourseListViewModel::setEnrolledOnly(bool enrolledOnly)
{
    if (enrolledOnly == m_enrolledOnly)
        return;
    m_enrolledOnly = enrolledOnly;
    emit enrolledOnlyChanged();
    // The titles depend on the filter and are announced by this signal, which also rebuilds the
    // rows. The cards keep the old selection until the next load(), where the filter is applied.
    emit textsChanged();
}

QString CourseListViewModel::title() const
{
    return text(QLatin1String(m_enrolledOnly ? "nav.myCourses" : "courses.title"));
}

QString CourseListViewModel::emptyTitle() const
{
    return text(QLatin1String(m_enrolledOnly ? "myCourses.empty" : "courses.empty"));
}

QString CourseListViewModel::emptyHint() const
{
    return text(QLatin1String(m_enrolledOnly ? "myCourses.emptyHint" : "courses.emptyHint"));
}

double CourseListViewModel::gridWidth(double available)
{
    return std::min(available, kMaxGridWidth);
}

int CourseListViewModel::gridColumns(double available)
{
    // 1300 available is limited to 1200, less 48 of margins is 1152, and 1152 / 380 gives 3
    // columns. 1000 gives 952 / 380, so 2. 600 would give 1 and is raised to 2.
    const double columns = std::floor((gridWidth(available) - 2 * kGridMargin) / kCardMinWidth);
    return static_cast<int>(std::clamp(columns, 2.0, 3.0));
}

double CourseListViewModel::cardWidth(double available)
{
    const int columns = gridColumns(available);
    // The gaps between the cards are taken off here but not when counting columns, so a card can
    // be narrower than kCardMinWidth: at 1200 it is (1152 - 48) / 3 = 368.
    return (gridWidth(available) - 2 * kGridMargin - (columns - 1) * kGridGap) / columns;
}

void CourseListViewModel::openCourse(const QString& courseId)
{
    navigate(PageRequest::courseDetail(courseId));
}

void CourseListViewModel::load()
{
    LearningRepository* repo = repository();
    if (!repo)
        return;
    // Filled aside and moved into the members only after all the reads have succeeded, so that a
    // failure halfway leaves the cards and their data matching.
    std::vector<Course> shown;
    std::set<std::string> enrolled;
    std::map<std::string, std::int64_t> percentByCourse;
    try {
        const CourseList courses = repo->listCourses();
        std::optional<std::string> learnerId;
        // Without a learner the enrolled set stays empty: the catalogue still lists the active
        // courses, but \"My courses\" comes out empty.
        if (const std::optional<Learner> learner = repo->getCurrentLearner()) {
            learnerId = learner->id;
            enrolled = repo->activeEnrollmentCourseIds(learner->id);
        }
        for (const Course& course : *courses) {
            if (!course.active)
                continue;
            if (m_enrolledOnly && !enrolled.contains(course.id))
                continue;
            shown.push_back(course);
        }
        for (const auto& [courseId, module] : ProgressService(*repo, clock()).modulesProgress(shown, learnerId))
            percentByCourse[courseId] = module.percent;
    } catch (const std::exception& e) {
        // What shows stays as it was (on a first load, the indicator).
        qWarning().noquote() << "course list not loaded:" << e.what();
        return;
    }
    // Taken before m_courses is replaced, since both are derived from it.
    const bool wasLoading = loading();
    const bool wasEmpty = empty();
    m_courses = std::move(shown);
    m_enrolled = std::move(enrolled);
    m_percentByCourse = std::move(percentByCourse);
    buildRows();
    // Sent after the rows are built, so the cards are in place when the loading indicator goes,
    // and only if one of the two states changed.
    if (wasLoading || wasEmpty != empty())
        emit loadedChanged();
}

void CourseListViewModel::buildRows()
{
    // A language change can come before the first load; there is nothing to build then.
    if (!m_courses)
        return;
    const std::string language = lang().toStdString();
    std::vector<CourseCardRow> rows;
    rows.reserve(m_courses->size());
    for (const Course& course : *m_courses) {
        CourseCardRow row;
        row.courseId = QString::fromStdString(course.id);
        row.title = QString::fromStdString(course.title.localize(language));
        row.description = QString::fromStdString(course.description.localize(language));
        row.imageUrl = QString::fromStdString(course.imageUrl.value_or(std::string()));
        // Without an estimate the text stays empty.
        if (course.estimatedMinutes)
            row.durationText = QStringLiteral("%1 %2 %3")
                                   .arg(text(QStringLiteral("duration.about")))
                                   .arg(*course.estimatedMinutes)
                                   .arg(text(QStringLiteral("duration.minutes")));
        row.enrolled = m_enrolled.contains(course.id);
        // Lessons and quizzes count alike: 8 lessons and 2 quizzes show as 10.
        row.itemCountText = QString::number(course.lessons.size() + course.quizzes.size());
        const auto percent = m_percentByCourse.find(course.id);
        // A course with no progress entry shows 0 %.
        row.percent = percent == m_percentByCourse.end() ? 0 : static_cast<int>(percent->second);
        row.percentText = QStringLiteral("%1% %2").arg(row.percent).arg(text(QStringLiteral("progress.complete")));
        rows.push_back(std::move(row));
    }
    m_rows->setRows(rows);
}

// Read back from the row model rather than m_courses, so it gives what the cards really show.
QStringList CourseListViewModel::courseIds() const
{
    QStringList ids;
    for (int i = 0; i < m_rows->count(); ++i)
        ids << card(i).courseId;
    return ids;
}

} // namespace quillora
