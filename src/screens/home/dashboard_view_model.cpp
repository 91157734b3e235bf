/*
 * Loads the home tab's figures on a worker thread and turns them into display texts and row lists.
 * A load captures its inputs, queues the read and passes the result to apply(), which swaps in the
 * new snapshot and rebuilds the rows. The getters compute their values from that shared immutable
 * snapshot when asked, falling back to neutral values while there is none. figuresChanged is
 * emitted once the rows are rebuilt, so bindings then re-read the getters. A change of texts
 * repeats the rebuild without reading the data again.
 */
#include "screens/home/dashboard_view_model.h"

#include "screens/common/background_read.h"
#include "screens/common/local_time.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QtDebug>

#include <algorithm>
#include <exception>

namespace quillora {

namespace {

using FiguresPointer = std::shared_ptr<const DashboardFigures>;

// A course without an image gives an empty string, not a null optional for callers to handle.
QString imageUrlOf(const CourseStat& stat)
{
    return QString::fromStdString(stat.course.imageUrl.value_or(std::string()));
}

// Maps the data layer's state to the enum QML knows. The switch has no default, and whatever is
// not completed or not started ends up as InProgress through the final return.
DashboardRows::CourseState rowState(CourseState state)
{
    switch (state) {
    case CourseState::completed:
        return DashboardRows::CourseState::Done;
    case CourseState::notStarted:
        return DashboardRows::CourseState::New;
    case CourseState::inProgress:
        break;
    }
    return DashboardRows::CourseState::InProgress;
}

} // namespace

DashboardViewModel::DashboardViewModel(QObject* parent)
    : ScreenModel(parent), m_stats(RowListModel::of<StatTileRow>(this)), m_badges(RowListModel::of<BadgeRow>(this)),
      m_studyDays(RowListModel::of<StudyDayRow>(this)), m_courses(RowListModel::of<DashboardCourseRow>(this))
{
    // New texts need new rows because the labels are stored in them as finished strings. The check
    // matters: rebuildRows() dereferences m_figures, which is null until the first result is
    // applied.
    connect(this, &ScreenModel::textsChanged, this, [this] {
        if (m_figures)
            rebuildRows();
    });
}

DashboardViewModel::~DashboardViewModel() = default;

void DashboardViewModel::load()
{
    // Incremented before anything else, so even the early return below outdates a read still
    // running. Example: load 1 is pending when a refresh starts load 2; when the first result
    // arrives, its captured 1 no longer equals 2.
    const quint64 generation = ++m_generation;
    LearningRepository* repo = repository();
    QThreadPool* pool = services() ? services()->backgroundReads() : nullptr;
    // With no repository or thread pool, default figures are applied at once, which also ends the
    // loading state.
    if (!repo || !pool) {
        apply(std::make_shared<const DashboardFigures>());
        return;
    }
    // The path and the time are captured by value here, before the work is queued, so the worker
    // needs neither the repository object nor the clock.
    const auto read = [path = repo->database().path(), now = clock().now()] {
        return std::make_shared<const DashboardFigures>(loadDashboardFigures(path, now));
    };
    readInBackground(*pool, this, read, [this, generation](const QFuture<FiguresPointer>& figures) {
        if (generation != m_generation)
            return; // a newer load is under way: its figures are the ones to show
        // QFuture::result() rethrows an exception raised in the worker, so it has to be called
        // inside the try. On failure apply() does not complete, so a first load that fails leaves
        // m_loading true.
        try {
            apply(figures.result());
        } catch (const std::exception& e) {
            // The previous figures stay on screen (or the indicator, on the first load).
            qWarning().noquote() << "dashboard not read:" << e.what();
        } catch (...) {
            qWarning().noquote() << "dashboard not read";
        }
    });
}

int DashboardViewModel::tilesPerRow(qreal width, qreal textScale)
{
    // The thresholds grow with the text size, and a scale of zero or less counts as 1. Example: at
    // scale 1.5 four tiles need 960 and two need 450, so a width of 700 gives two and 400 gives
    // one.
    const qreal scale = textScale > 0 ? textScale : 1.0;
    if (width >= 640 * scale)
        return 4;
    return width >= 300 * scale ? 2 : 1;
}

void DashboardViewModel::openCourse(const QString& courseId)
{
    navigate(PageRequest::courseDetail(courseId));
}

void DashboardViewModel::openHighlight()
{
    // The id is empty when no course is highlighted, and then there is nothing to open. The second
    // argument below is true for Resume only.
    const QString courseId = highlightCourseId();
    if (courseId.isEmpty())
        return;
    navigate(PageRequest::courseDetail(courseId, highlightKind() == Highlight::Resume));
}

void DashboardViewModel::apply(std::shared_ptr<const DashboardFigures> figures)
{
    // The snapshot must be in place before rebuildRows(), which reads it. The loading flag drops
    // last, so the rows are already filled when the page leaves its loading state; later loads do
    // not raise it again.
    m_figures = std::move(figures);
    rebuildRows();
    if (m_loading) {
        m_loading = false;
        emit loadingChanged();
    }
}

QString DashboardViewModel::numbered(const char* key, std::int64_t n) const
{
    return text(QLatin1String(key)).replace(QStringLiteral("{n}"), QString::number(n));
}

QString DashboardViewModel::courseTitle(const CourseStat& stat) const
{
    return QString::fromStdString(stat.course.title.localize(lang().toStdString()));
}

// Seconds are cut to whole minutes, not rounded: 59 s gives 0 minutes. From 60 minutes on, the
// hours form is used: 12000 s is 200 minutes, shown as 3 and 20.
QString DashboardViewModel::durationText(std::int64_t seconds) const
{
    const std::int64_t minutes = seconds / 60;
    if (minutes < 60)
        return text(QStringLiteral("dashboard.studyMinutes")).replace(QStringLiteral("{m}"), QString::number(minutes));
    return text(QStringLiteral("dashboard.studyHours"))
        .replace(QStringLiteral("{h}"), QString::number(minutes / 60))
        .replace(QStringLiteral("{m}"), QString::number(minutes % 60));
}

QString DashboardViewModel::badgeIcon(const QString& name)
{
    // Known names map to themselves, so the table acts as the list of accepted icon names. A new
    // badge icon has to be added here or it falls back to the default.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("school"), QStringLiteral("school")},
        {QStringLiteral("menu_book"), QStringLiteral("menu_book")},
        {QStringLiteral("quiz"), QStringLiteral("quiz")},
        {QStringLiteral("stars"), QStringLiteral("stars")},
        {QStringLiteral("workspace_premium"), QStringLiteral("workspace_premium")},
        {QStringLiteral("local_fire_department"), QStringLiteral("local_fire_department")},
        {QStringLiteral("whatshot"), QStringLiteral("whatshot")},
    };
    return icons.value(name, QStringLiteral("emoji_events"));
}

// Requires m_figures to be set. Refills the four lists from one snapshot and signals only at the
// end, so the getters and the lists describe the same data.
void DashboardViewModel::rebuildRows()
{
    const DashboardFigures& f = *m_figures;

    // A missing average score shows a dash, which keeps it distinct from a real average of 0%.
    std::vector<StatTileRow> tiles = {
        {text(QStringLiteral("dashboard.stat.inProgress")), QString::number(f.inProgressCount),
         QStringLiteral("play_circle_outline"), DashboardRows::Tone::Primary},
        {text(QStringLiteral("dashboard.stat.completed")), QString::number(f.completedCount),
         QStringLiteral("check_circle_outline"), DashboardRows::Tone::Secondary},
        {text(QStringLiteral("dashboard.stat.avgScore")),
         f.averageScore ? QString::number(*f.averageScore) + QLatin1Char('%') : QStringLiteral("—"),
         QStringLiteral("insights"), DashboardRows::Tone::Accent},
        {text(QStringLiteral("dashboard.stat.passed")), QString::number(f.quizzesPassed),
         QStringLiteral("workspace_premium"), DashboardRows::Tone::Success},
    };
    m_stats->setRows(tiles);

    std::vector<BadgeRow> badges;
    for (const GameBadge& badge : f.rewards.badges) {
        const QString id = QString::fromStdString(badge.id);
        const QString name = text(QStringLiteral("badge.") + id);
        const QString spoken = text(badge.earned ? QStringLiteral("a11y.badgeEarned") : QStringLiteral("a11y.badgeLocked"));
        badges.push_back({id, name, badgeIcon(QString::fromStdString(badge.icon)), badge.earned,
                          QString(spoken).replace(QStringLiteral("{name}"), name)});
    }
    m_badges->setRows(badges);

    const QLocale locale = interfaceLocale(lang());
    // Stays 0 when there are no days or none has study time; the fraction below tests for that to
    // avoid dividing by zero. Otherwise, with a busiest day of 3600 s, a day of 1800 s gets 0.5.
    std::int64_t busiest = 0;
    for (const StudyDay& day : f.studyDays)
        busiest = std::max(busiest, day.seconds);
    std::vector<StudyDayRow> days;
    for (std::size_t i = 0; i < f.studyDays.size(); ++i) {
        const StudyDay& day = f.studyDays[i];
        const QDate date(day.date.year, day.date.month, day.date.day);
        StudyDayRow row;
        row.dayLabel = QString::number(day.date.day);
        row.fraction = busiest == 0 ? 0.0 : static_cast<double>(day.seconds) / static_cast<double>(busiest);
        // The last entry is taken as today, so this relies on the days being listed oldest first
        // and ending with the current one.
        row.today = i + 1 == f.studyDays.size();
        row.description = text(QStringLiteral("dashboard.studyDay"))
                              .replace(QStringLiteral("{day}"), locale.toString(date, QStringLiteral("dddd d MMMM")))
                              .replace(QStringLiteral("{time}"), durationText(day.seconds));
        days.push_back(row);
    }
    m_studyDays->setRows(days);

    std::vector<DashboardCourseRow> rows;
    // The limit is applied after ordering, so the rows kept are the first kShownCourses of the
    // ordered list, not of the stored one.
    for (const CourseStat* stat : yourCoursesOrder(f.courseStats)) {
        if (rows.size() == kShownCourses)
            break;
        DashboardCourseRow row;
        row.courseId = QString::fromStdString(stat->course.id);
        row.title = courseTitle(*stat);
        row.imageUrl = imageUrlOf(*stat);
        row.state = rowState(stat->state());
        // The wording is chosen apart from the colour state set above, so a new CourseState needs
        // handling both here and in rowState(); unhandled here, its status text would stay empty.
        switch (stat->state()) {
        case CourseState::completed:
            row.statusText = text(QStringLiteral("status.done"));
            break;
        case CourseState::notStarted:
            row.statusText = text(QStringLiteral("dashboard.new"));
            break;
        case CourseState::inProgress:
            row.statusText = QString::number(stat->percent) + QStringLiteral("% ") + text(QStringLiteral("progress.complete"));
            break;
        }
        rows.push_back(row);
    }
    m_courses->setRows(rows);
    emit figuresChanged();
}

QString DashboardViewModel::greeting() const
{
    // The hour is taken in local time. The evening greeting runs from 18:00 through 4:59, across
    // midnight, hence the "or" between the two tests.
    const int hour = localDateTime(clock().now()).time().hour();
    QString greeting = text(hour >= 18 || hour < 5 ? QStringLiteral("dashboard.helloEvening") : QStringLiteral("dashboard.hello"));
    if (m_figures && m_figures->learner) {
        // Split at runs of any Unicode white space.
        const QString firstName = QString::fromStdString(m_figures->learner->fullName).simplified().section(QLatin1Char(' '), 0, 0);
        // A blank name leaves the greeting without a trailing comma.
        if (!firstName.isEmpty())
            greeting += QStringLiteral(", ") + firstName;
    }
    return greeting;
}

int DashboardViewModel::averageProgress() const
{
    return m_figures ? static_cast<int>(m_figures->averageProgress) : 0;
}

int DashboardViewModel::level() const
{
    // Before the first figures the level is 1, while points and progress within the level start at
    // 0.
    return m_figures ? static_cast<int>(m_figures->rewards.level) : 1;
}

QString DashboardViewModel::levelText() const
{
    return numbered("rewards.level", level());
}

QString DashboardViewModel::pointsText() const
{
    return numbered("rewards.points", m_figures ? m_figures->rewards.xp : 0);
}

int DashboardViewModel::xpInLevel() const
{
    return m_figures ? static_cast<int>(m_figures->rewards.xpInLevel) : 0;
}

QString DashboardViewModel::toNextLevelText() const
{
    // Counts down from the size of a level, so before the first figures it names the full
    // xpPerLevel.
    return numbered("rewards.toNextLevel", GamificationStats::xpPerLevel - xpInLevel());
}

int DashboardViewModel::streakDays() const
{
    return m_figures ? static_cast<int>(m_figures->rewards.streak) : 0;
}

QString DashboardViewModel::streakText() const
{
    return QString::number(streakDays()) + QLatin1Char(' ') + text(QStringLiteral("rewards.days"));
}

QString DashboardViewModel::badgesEarnedText() const
{
    const std::size_t earned = m_figures ? m_figures->rewards.earnedBadges() : 0;
    const std::size_t total = m_figures ? m_figures->rewards.badges.size() : 0;
    // The text carries two placeholders: numbered() fills {n} with the earned count, then {total}
    // is replaced here.
    return numbered("rewards.badgesEarned", static_cast<std::int64_t>(earned))
        .replace(QStringLiteral("{total}"), QString::number(total));
}

bool DashboardViewModel::hasStudyTime() const
{
    return m_figures && m_figures->studySeconds > 0;
}

QString DashboardViewModel::studySummary() const
{
    return text(QStringLiteral("dashboard.studySummary"))
        .replace(QStringLiteral("{time}"), durationText(m_figures ? m_figures->studySeconds : 0));
}

DashboardViewModel::Highlight DashboardViewModel::highlightKind() const
{
    if (!m_figures)
        return Highlight::None;
    // The highlight is not cached: this and the other highlight getters each call highlightOf()
    // again on the current snapshot.
    switch (highlightOf(m_figures->courseStats).kind) {
    case HighlightKind::resume:
        return Highlight::Resume;
    case HighlightKind::start:
        return Highlight::Start;
    case HighlightKind::allDone:
        return Highlight::AllDone;
    case HighlightKind::nothing:
        break;
    }
    return Highlight::None;
}

QString DashboardViewModel::highlightCourseId() const
{
    const CourseStat* stat = m_figures ? highlightOf(m_figures->courseStats).stat : nullptr;
    return stat ? QString::fromStdString(stat->course.id) : QString();
}

QString DashboardViewModel::highlightTitle() const
{
    const CourseStat* stat = m_figures ? highlightOf(m_figures->courseStats).stat : nullptr;
    return stat ? courseTitle(*stat) : QString();
}

QString DashboardViewModel::highlightImageUrl() const
{
    const CourseStat* stat = m_figures ? highlightOf(m_figures->courseStats).stat : nullptr;
    return stat ? imageUrlOf(*stat) : QString();
}

int DashboardViewModel::highlightPercent() const
{
    const CourseStat* stat = m_figures ? highlightOf(m_figures->courseStats).stat : nullptr;
    return stat ? static_cast<int>(stat->percent) : 0;
}

QString DashboardViewModel::highlightDetail() const
{
    const CourseStat* stat = m_figures ? highlightOf(m_figures->courseStats).stat : nullptr;
    // No highlighted course gives an empty string instead of a line of zero counts.
    if (!stat)
        return {};
    // Each arg() fills the lowest-numbered placeholder left, so the calls must keep this order:
    // lesson count, its label, quiz count, its label.
    return QStringLiteral("%1 %2 · %3 %4")
        .arg(stat->course.lessons.size())
        .arg(text(QStringLiteral("course.itemsLessons")))
        .arg(stat->course.quizzes.size())
        .arg(text(QStringLiteral("course.itemsQuizzes")));
}

} // namespace quillora
