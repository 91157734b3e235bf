#pragma once

#include "data/learning_repository.h"
#include "logic/course_structure.h"
#include "screens/course/course_toc_rows.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <QString>

namespace quillora {

// The contents panel beside a lesson or a quiz: the module's completion and its items by
// section, with the one shown, those done or passed, and those the section rules still lock.
// It reads the learner's progress afresh whenever the page moves to another item.
class CourseTocModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY courseIdChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString learnerId READ learnerId WRITE setLearnerId NOTIFY learnerIdChanged)
    Q_PROPERTY(QString courseTitle READ courseTitle NOTIFY loadedChanged)
    Q_PROPERTY(int percent READ percent NOTIFY loadedChanged)
    Q_PROPERTY(quillora::RowListModel* entries READ entries CONSTANT)

public:
    explicit CourseTocModel(QObject* parent = nullptr);

    QString courseId() const { return m_courseId; }
    void setCourseId(const QString& id);
    int currentIndex() const { return m_currentIndex; }
    // A new position reloads the learner's progress.
    void setCurrentIndex(int index);
    QString learnerId() const { return m_learnerId; }
    void setLearnerId(const QString& id);
    QString courseTitle() const;
    int percent() const { return m_percent; }
    RowListModel* entries() const { return m_entries; }

    Q_INVOKABLE void load() override;
    // The row of the entry shown, where the keyboard starts in the list.
    Q_INVOKABLE int currentRow() const;
    // A tap on an entry: asks the page to move there unless it is locked.
    Q_INVOKABLE void select(int position);

signals:
    void courseIdChanged();
    void currentIndexChanged();
    void learnerIdChanged();
    void loadedChanged();
    void selected(int position);

private:
    void rebuildRows();

    QString m_courseId;
    int m_currentIndex = 0;
    QString m_learnerId;
    bool m_loadedOnce = false;

    CourseList m_courses;
    const Course* m_course = nullptr;
    IdSet m_completed;
    IdSet m_passed;
    int m_headStart = 0;
    int m_percent = 0;
    std::vector<CourseTocRow> m_rows;
    RowListModel* m_entries;
};

} // namespace quillora
