/*
 * Holds the module, position and learner an item page opens with, and resolves them to the
 * module's item sequence. The setters only store and signal; a derived page calls readCourse() to
 * refresh the sequence before using the items or moving to another one.
 */
#include "screens/course/course_item_page_model.h"

#include "app/page_table.h"
#include "screens/common/course_lookup.h"

#include <algorithm>

namespace quillora {

void CourseItemPageModel::setCourseId(const QString& id)
{
    if (id == m_courseId)
        return;
    m_courseId = id;
    emit openedChanged();
}

void CourseItemPageModel::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    emit openedChanged();
}

void CourseItemPageModel::setLearnerId(const QString& id)
{
    if (id == m_learnerId)
        return;
    m_learnerId = id;
    emit openedChanged();
}

int CourseItemPageModel::readCourse()
{
    LearningRepository* repo = repository();
    m_courses = repo ? repo->listCourses() : nullptr;
    // The new list may have released the one m_course and m_items pointed into, so both are set
    // again before anything reads them.
    m_course = findCourse(m_courses, m_courseId.toStdString());
    m_items = m_course ? orderedCourseItems(*m_course) : std::vector<CourseItem>{};
    // With 4 items, index 9 gives 3 and -1 gives 0. The empty case is split off because std::clamp
    // needs a lower bound no greater than the upper one.
    return m_items.empty() ? 0 : std::clamp(m_index, 0, static_cast<int>(m_items.size()) - 1);
}

const CourseItem* CourseItemPageModel::itemAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_items.size()))
        return nullptr;
    return &m_items[static_cast<std::size_t>(position)];
}

std::optional<std::string> CourseItemPageModel::learner() const
{
    if (m_learnerId.isEmpty())
        return std::nullopt;
    return m_learnerId.toStdString();
}

PageRequest CourseItemPageModel::itemRequest(const CourseItem& item, int position) const
{
    return item.isLesson() ? PageRequest::lesson(m_courseId, position, m_learnerId)
                           : PageRequest::quiz(m_courseId, position, m_learnerId);
}

void CourseItemPageModel::replaceWithItem(int position)
{
    // A position before the first or past the last item leaves the page as it is.
    if (const CourseItem* item = itemAt(position))
        navigate(itemRequest(*item, position).replacing());
}

} // namespace quillora
