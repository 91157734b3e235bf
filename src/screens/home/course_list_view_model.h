#pragma once

#include "models/course.h"
#include "screens/course/course_rows.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora {

// The modules as cards: every active module (the catalogue) or only those the learner is
// actively enrolled in ("My courses"). Loaded after the first frame, again on refresh and
// whenever the page shows again after a course page closed.
class CourseListViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool enrolledOnly READ enrolledOnly WRITE setEnrolledOnly NOTIFY enrolledOnlyChanged)
    // True until the first load has finished.
    Q_PROPERTY(bool loading READ loading NOTIFY loadedChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY loadedChanged)
    Q_PROPERTY(quillora::RowListModel* courses READ courses CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY textsChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY textsChanged)

public:
    // Widths of the wide layout's grid, in logical pixels.
    static constexpr double kMaxGridWidth = 1200;
    static constexpr double kCardMinWidth = 380;
    static constexpr double kGridGap = 24;
    static constexpr double kGridMargin = 24;

    explicit CourseListViewModel(QObject* parent = nullptr);

    bool enrolledOnly() const { return m_enrolledOnly; }
    void setEnrolledOnly(bool enrolledOnly);
    bool loading() const { return !m_courses.has_value(); }
    bool empty() const { return m_courses && m_courses->empty(); }
    RowListModel* courses() const { return m_rows; }
    QString title() const;
    QString emptyTitle() const;
    QString emptyHint() const;
    // The ids of the cards on show, in order (for tests).
    QStringList courseIds() const;
    CourseCardRow card(int index) const { return m_rows->row<CourseCardRow>(index); }

    // The grid of the wide layout for the width given to the page: the width used (at most
    // 1200), the number of columns (2 or 3) and the width of each card.
    Q_INVOKABLE static double gridWidth(double available);
    Q_INVOKABLE static int gridColumns(double available);
    Q_INVOKABLE static double cardWidth(double available);

    Q_INVOKABLE void load() override;
    Q_INVOKABLE void openCourse(const QString& courseId);

signals:
    void enrolledOnlyChanged();
    void loadedChanged();

private:
    void buildRows();

    bool m_enrolledOnly = false;
    // Absent until the first load has finished.
    std::optional<std::vector<Course>> m_courses;
    std::set<std::string> m_enrolled;
    std::map<std::string, std::int64_t> m_percentByCourse;
    RowListModel* m_rows;
};

} // namespace quillora
