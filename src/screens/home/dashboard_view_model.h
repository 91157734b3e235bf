#pragma once

#include "data/dashboard_records.h"
#include "screens/home/dashboard_rows.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <memory>

namespace quillora {

// The home tab: greeting, overall progress, statistics, rewards, the study time of the last two
// weeks, the highlighted module and the first enrolled modules. The figures are read and
// computed on a worker thread with a connection of its own; only the texts are made here.
class DashboardViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY figuresChanged)
    Q_PROPERTY(int averageProgress READ averageProgress NOTIFY figuresChanged)
    Q_PROPERTY(quillora::RowListModel* stats READ stats CONSTANT)
    // Rewards
    Q_PROPERTY(QString levelText READ levelText NOTIFY figuresChanged)
    Q_PROPERTY(int level READ level NOTIFY figuresChanged)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY figuresChanged)
    Q_PROPERTY(int xpInLevel READ xpInLevel NOTIFY figuresChanged)
    Q_PROPERTY(QString toNextLevelText READ toNextLevelText NOTIFY figuresChanged)
    Q_PROPERTY(int streakDays READ streakDays NOTIFY figuresChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY figuresChanged)
    Q_PROPERTY(QString badgesEarnedText READ badgesEarnedText NOTIFY figuresChanged)
    Q_PROPERTY(quillora::RowListModel* badges READ badges CONSTANT)
    // Study time of the last fourteen days; the chart hides when there was none.
    Q_PROPERTY(bool hasStudyTime READ hasStudyTime NOTIFY figuresChanged)
    Q_PROPERTY(QString studySummary READ studySummary NOTIFY figuresChanged)
    Q_PROPERTY(quillora::RowListModel* studyDays READ studyDays CONSTANT)
    // The highlighted module: one to resume, one to start, all done, or none.
    Q_PROPERTY(Highlight highlightKind READ highlightKind NOTIFY figuresChanged)
    Q_PROPERTY(QString highlightCourseId READ highlightCourseId NOTIFY figuresChanged)
    Q_PROPERTY(QString highlightTitle READ highlightTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString highlightImageUrl READ highlightImageUrl NOTIFY figuresChanged)
    Q_PROPERTY(int highlightPercent READ highlightPercent NOTIFY figuresChanged)
    Q_PROPERTY(QString highlightDetail READ highlightDetail NOTIFY figuresChanged)
    Q_PROPERTY(quillora::RowListModel* courses READ courses CONSTANT)

public:
    enum class Highlight { None, Resume, Start, AllDone };
    Q_ENUM(Highlight)

    static constexpr int kShownCourses = 4;

    explicit DashboardViewModel(QObject* parent = nullptr);
    ~DashboardViewModel() override;

    bool loading() const { return m_loading; }
    QString greeting() const;
    int averageProgress() const;
    RowListModel* stats() const { return m_stats; }
    QString levelText() const;
    int level() const;
    QString pointsText() const;
    int xpInLevel() const;
    QString toNextLevelText() const;
    int streakDays() const;
    QString streakText() const;
    QString badgesEarnedText() const;
    RowListModel* badges() const { return m_badges; }
    bool hasStudyTime() const;
    QString studySummary() const;
    RowListModel* studyDays() const { return m_studyDays; }
    Highlight highlightKind() const;
    QString highlightCourseId() const;
    QString highlightTitle() const;
    QString highlightImageUrl() const;
    int highlightPercent() const;
    QString highlightDetail() const;
    RowListModel* courses() const { return m_courses; }

    // Reads everything again (after the first frame, on refresh, on return from a module). A
    // result that arrives after a newer load was asked for is dropped.
    Q_INVOKABLE void load() override;
    // Opens the module's page.
    Q_INVOKABLE void openCourse(const QString& courseId);
    // The highlighted module: one to resume opens straight at the item the learner is on.
    Q_INVOKABLE void openHighlight();
    // Statistics per row: four from 640 wide, otherwise two.
    // How many stat tiles share a row of that width: a tile needs room for its figure and label
    // at the text size in use.
    Q_INVOKABLE static int tilesPerRow(qreal width, qreal textScale = 1.0);
    // The icon of a badge's icon name; a trophy for names it does not know.
    static QString badgeIcon(const QString& name);
    // "3 h 20 min", "45 min".
    QString durationText(std::int64_t seconds) const;

    const DashboardFigures* figures() const { return m_figures.get(); }

signals:
    void loadingChanged();
    void figuresChanged();

private:
    void apply(std::shared_ptr<const DashboardFigures> figures);
    void rebuildRows();
    QString courseTitle(const CourseStat& stat) const;
    QString numbered(const char* key, std::int64_t n) const;

    std::shared_ptr<const DashboardFigures> m_figures;
    bool m_loading = true;
    quint64 m_generation = 0;
    RowListModel* m_stats;
    RowListModel* m_badges;
    RowListModel* m_studyDays;
    RowListModel* m_courses;
};

} // namespace quillora
