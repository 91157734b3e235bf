/*
 * Builds the rows of a course's contents panel from its structure and the learner's progress.
 * load() reads the courses, the progress and the placement advice into members; rebuildRows()
 * derives percent, locks and rows from those members alone, so a language change needs no new
 * read. Changing the current index loads again once a first load() has run, whereas a new course
 * or learner id waits for the next load(). m_rows is kept beside the list model because
 * currentRow() and select() search it.
 */
#include "screens/course/course_toc_model.h"

#include "data/placement_store.h"
#include "data/progress_service.h"
#include "logic/section_unlock.h"
#include "screens/common/course_lookup.h"

#include <QtDebug>

namespace quillora {

CourseTocModel::CourseTocModel(QObject* parent)
    : ScreenModel(parent), m_entries(RowListModel::of<CourseTocRow>(this))
{
    connect(this, &ScreenModel::textsChanged, this, &CourseTocModel::rebuildRows);
}

void CourseTocModel::setCourseId(const QString& id)
{
    if (id == m_courseId)
        return;
    m_courseId = id;
    emit courseIdChanged();
}

void CourseTocModel::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    // Progress written by the page (a lesson just read) shows from the next move on.
    if (m_loadedOnce)
        load();
}

void CourseTocModel::setLearnerId(const QString& id)
{
    if (id == m_learnerId)
        return;
    m_learnerId = id;
    emit learnerIdChanged();
}

QString CourseTocModel::courseTitle() const
{
    return m_course ? QString::fromStdString(m_course->title.localize(lang().toStdString())) : QString();
}

void CourseTocModel::load()
{
    m_loadedOnce = true;
    LearningRepository* repo = repository();
    m_courses = repo ? repo->listCourses() : nullptr;
    m_course = findCourse(m_courses, m_courseId.toStdString());
    // Cleared first, so that after a missing course or a failed read the panel shows no progress
    // left from the previous load.
    m_completed.clear();
    m_passed.clear();
    m_headStart = 0;
    if (repo && m_course) {
        try {
            ModuleProgress module = ProgressService(*repo, clock())
                                        .moduleProgress(*m_course, m_learnerId.isEmpty()
                                                                       ? std::nullopt
                                                                       : std::optional(m_learnerId.toStdString()));
            m_completed = std::move(module.completedLessons);
            m_passed = std::move(module.passedQuizzes);
            // Read after the progress: if this throws, the completed and passed sets stay filled
            // and only the head start remains 0.
            const auto advice = PlacementStore(*repo, clock()).adviceFor(m_course->id);
            m_headStart = headStartFor(advice ? std::optional(advice->recommendation) : std::nullopt);
        } catch (const std::exception& error) {
            qWarning() << "contents panel not loaded:" << error.what();
        }
    }
    rebuildRows();
}

void CourseTocModel::rebuildRows()
{
    m_rows.clear();
    m_percent = 0;
    if (m_course) {
        const std::string code = lang().toStdString();
        m_percent = static_cast<int>(computeCoursePercent(m_completed, *m_course, m_passed));
        const SectionUnlock unlock = computeSectionUnlock(*m_course, m_passed, m_headStart);
        const QString lockedSuffix = QStringLiteral(" — ") + text(QStringLiteral("unlock.locked"));
        // Counts items across all sections but not headers. Two labelled sections with two items
        // and one item give the rows header, 0, 1, header, 2, so position 2 sits in row 4.
        int position = 0;
        for (const TocGroup& group : groupItemsBySection(buildCourseItems(*m_course))) {
            if (group.section) {
                CourseTocRow header;
                header.isSection = true;
                header.title = QString::fromStdString(group.section->localize(code));
                header.accessibleName = header.title;
                m_rows.push_back(std::move(header));
            }
            for (const CourseItem& item : group.items) {
                CourseTocRow row;
                row.position = position;
                row.isQuiz = !item.isLesson();
                row.title = QString::fromStdString(item.isLesson() ? item.lesson->title.localize(code)
                                                                   : item.quiz->title.localize(code));
                row.locked = !unlock.allows(item);
                row.current = position == m_currentIndex;
                row.done = item.isLesson() ? m_completed.contains(item.id()) : m_passed.contains(item.id());
                row.accessibleName = row.locked ? row.title + lockedSuffix : row.title;
                m_rows.push_back(std::move(row));
                ++position;
            }
        }
    }
    m_entries->setRows(m_rows);
    emit loadedChanged();
}

int CourseTocModel::currentRow() const
{
    // The result is a row number, not a position. In the example of rebuildRows(), index 2 gives
    // row 4, and an index with no item falls back to row 1, the first item. Without items the
    // result is -1.
    int firstEntry = -1;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].isSection)
            continue;
        if (m_rows[i].current)
            return static_cast<int>(i);
        if (firstEntry < 0)
            firstEntry = static_cast<int>(i);
    }
    return firstEntry;
}

void CourseTocModel::select(int position)
{
    for (const CourseTocRow& row : m_rows) {
        if (!row.isSection && row.position == position) {
            if (!row.locked)
                emit selected(position);
            // Returning right after the signal matters: a handler that moves the page can reach
            // setCurrentIndex() and load(), which refill m_rows while this loop still holds a
            // reference into it.
            return;
        }
    }
}

} // namespace quillora
