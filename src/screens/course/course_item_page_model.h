#pragma once

#include "data/learning_repository.h"
#include "logic/course_structure.h"
#include "screens/common/screen_model.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace quillora {

// What the pages showing one item of a module (a lesson, a quiz) share: the module, the position
// and the learner they open with, the module's item sequence read from the profile, and the hand
// over to another item of the same module, which replaces the page.
class CourseItemPageModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A lesson or quiz page's view model derives from CourseItemPageModel.")

    // Set by whoever opens the page.
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY openedChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY openedChanged)
    Q_PROPERTY(QString learnerId READ learnerId WRITE setLearnerId NOTIFY openedChanged)

public:
    using ScreenModel::ScreenModel;

    QString courseId() const { return m_courseId; }
    void setCourseId(const QString& id);
    int index() const { return m_index; }
    void setIndex(int index);
    QString learnerId() const { return m_learnerId; }
    void setLearnerId(const QString& id);

signals:
    void openedChanged();

protected:
    // Reads the module asked for and its item sequence from the profile; gives the position asked
    // for, clamped to the sequence (0 when there is no item).
    int readCourse();
    // Null when the module is not in the profile.
    const Course* course() const { return m_course; }
    const std::vector<CourseItem>& items() const { return m_items; }
    const CourseItem* itemAt(int position) const;
    // The learner the page opened for, if any.
    std::optional<std::string> learner() const;
    // The page of the item at `position`, a lesson's or a quiz's, replaces this one.
    void replaceWithItem(int position);

private:
    // What opens the item at `position` of the same module for the same learner.
    PageRequest itemRequest(const CourseItem& item, int position) const;

    QString m_courseId;
    int m_index = 0;
    QString m_learnerId;

    // The course list the items point into, kept for as long as the page shows.
    CourseList m_courses;
    const Course* m_course = nullptr;
    std::vector<CourseItem> m_items;
};

} // namespace quillora
