// The dashboard over a real profile database: the figures computed away from the interface, the
// highlighted module, the order of "Your courses", the greeting by local hour and the study chart.

#include "app/screen_services_fixture.h"
#include "list_model_checks.h"
#include "logic/iso_time.h"
#include "navigation_spy.h"
#include "screens/home/dashboard_view_model.h"
#include "support/course_builder.h"
#include "support/state_wait.h"
#include "support/zone_guard.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

using testing::TestServices;
using testing::makeCourse;
using testing::makeLesson;
using testing::makeQuiz;
using namespace std::chrono;

// The time is in UTC. In the fixture's zone the clock on the wall is one hour ahead, so at(2024,
// 5, 17, 9) is 10:00 local.
TimePoint at(int year, unsigned month, unsigned day, int hour, int minute = 0)
{
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute};
}

// A test first writes rows through the helpers and then calls loaded(), because the model shows
// what the database held when the load ran. Rows written afterwards need another load. All helpers
// write under "learner-1", so the data joins up whether or not the learner itself has been saved.
class DashboardTest : public ::testing::Test {
protected:
    DashboardTest()
    {
        // A key that is not listed here comes back as the key itself. That is why the tests expect
        // texts such as "dashboard.hello" or "status.done", while the listed ones have their
        // placeholders filled in.
        services->texts = {
            {QStringLiteral("rewards.level"), QStringLiteral("Level {n}")},
            {QStringLiteral("rewards.badgesEarned"), QStringLiteral("{n}/{total}")},
            {QStringLiteral("rewards.toNextLevel"), QStringLiteral("{n} to go")},
            {QStringLiteral("dashboard.studyHours"), QStringLiteral("{h} h {m} min")},
            {QStringLiteral("dashboard.studyMinutes"), QStringLiteral("{m} min")},
            {QStringLiteral("dashboard.studySummary"), QStringLiteral("{time} over 14 days")},
            {QStringLiteral("dashboard.studyDay"), QStringLiteral("{day}: {time}")},
        };
        // 10:00 on 17 May in Douala: a daytime greeting, and the last day of the fourteen-day
        // study chart.
        services->manualClock.set(at(2024, 5, 17, 9));
        // Three modules of two lessons and one quiz each, and one that is not offered any more.
        for (const char* id : {"a", "b", "c", "d", "e"}) {
            // Ids derive from the module id: "a" owns "a-l1", "a-l2" and "a-q". complete() builds
            // the same names, so both places have to change together.
            const std::string c = id;
            courses.push_back(makeCourse(c, {makeLesson(c + "-l1"), makeLesson(c + "-l2")}, {makeQuiz(c + "-q")}));
        }
        Course retired = makeCourse("retired", {makeLesson("r-l1")}, {});
        retired.active = false;
        courses.push_back(retired);
        repo().upsertCourses(courses);
    }

    LearningRepository& repo() { return services->repo; }

    // The default name mixes spaces and a tab, and the greeting is expected to pick out "Awa"
    // alone.
    void addLearner(const std::string& name = "  Awa \t Ngono ")
    {
        Learner learner;
        learner.id = "learner-1";
        learner.fullName = name;
        learner.phone = "699000000";
        learner.createdAt = "2024-01-01T00:00:00.000Z";
        repo().saveLearner(learner);
    }

    void enroll(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            repo().enroll("learner-1", id);
    }

    // Progress with the given lessons done, last opened at `lastAccess`.
    void progress(const std::string& course, std::vector<std::string> lessons, const std::string& lastAccess)
    {
        // The stored percentage is left at its default. The 33% expected for one lesson of module
        // "b" therefore comes from its items: one done out of three, two lessons and a quiz.
        Progress p;
        p.id = "p-" + course;
        p.learnerId = "learner-1";
        p.courseId = course;
        p.completedLessonIds = std::move(lessons);
        p.lastAccessAt = lastAccess;
        repo().saveProgress(p);
    }

    // The score is given out of 100, so it agrees with the percentage. The default date suits
    // tests in which only the result matters.
    void attempt(const std::string& id, const std::string& quiz, std::int64_t percentage,
                 const std::string& when = "2024-05-10T10:00:00.000Z")
    {
        Attempt a;
        a.id = id;
        a.learnerId = "learner-1";
        a.quizId = quiz;
        a.percentage = percentage;
        a.score = percentage;
        a.maxScore = 100;
        a.startedAt = when;
        a.finishedAt = when;
        repo().saveAttempt(a);
    }

    // The start is passed as text and stored unchecked, which lets a test save one that is not a
    // date.
    void session(const std::string& id, const std::string& startedAt, std::int64_t seconds)
    {
        Session s;
        s.id = id;
        s.learnerId = "learner-1";
        s.startedAt = startedAt;
        s.durationSec = seconds;
        repo().saveSession(s);
    }

    // Completes a module: both lessons and its quiz passed.
    void complete(const std::string& course, const std::string& lastAccess)
    {
        // Only the progress row carries `lastAccess`; the attempt keeps its default date of 10
        // May.
        progress(course, {course + "-l1", course + "-l2"}, lastAccess);
        attempt("att-" + course, course + "-q", 90);
    }

    // The list checks are attached before the load so that they see the changes it makes to the
    // lists. Loading finishes through the event loop, hence the wait. The check is an EXPECT
    // because a fatal assertion cannot be used in a function that returns a value.
    DashboardViewModel& loaded()
    {
        testing::checkListModels(&model);
        model.setServices(services);
        model.load();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model.loading(); }, kStateWaitMs));
        return model;
    }

    // The module ids in row order, so that one comparison covers the order, the limit on rows and
    // the modules left out.
    std::vector<QString> shownCourses() const
    {
        std::vector<QString> ids;
        for (int i = 0; i < model.courses()->count(); ++i)
            ids.push_back(model.courses()->row<DashboardCourseRow>(i).courseId);
        return ids;
    }

    // Tiles by index: 0 modules in progress, 1 modules completed, 2 average score, 3 assessments
    // passed.
    QString stat(int index) const { return model.stats()->row<StatTileRow>(index).value; }

    // Declared first, so the zone is in force before the services and the model are built and
    // stays until both are destroyed.
    testing::ZoneGuard zone{"Africa/Douala"}; // UTC+1, no summer time
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::vector<Course> courses;
    DashboardViewModel model;
};

TEST_F(DashboardTest, WithoutALearnerThereIsNoNameNoCourseAndNoHighlightButTheRewardsStillCount)
{
    // The attempt names "learner-1", but no such learner is saved in this test.
    attempt("orphan", "a-q", 80);
    loaded();
    EXPECT_EQ(model.greeting(), QStringLiteral("dashboard.hello"));
    EXPECT_EQ(model.courses()->count(), 0);
    EXPECT_EQ(model.highlightKind(), DashboardViewModel::Highlight::None);
    EXPECT_EQ(model.averageProgress(), 0);
    // Without a learner the average score is a dash, not 0%, which would read as a real result.
    EXPECT_EQ(stat(2), QStringLiteral("—"));
    // The attempt of whoever used the profile before still earns points and a badge.
    ASSERT_EQ(model.badges()->count(), 7);
    EXPECT_GT(model.figures()->rewards.xp, 0);
    EXPECT_TRUE(model.badges()->row<BadgeRow>(2).earned);
    EXPECT_EQ(model.badges()->row<BadgeRow>(2).name, QStringLiteral("badge.firstQuiz"));
    // Earned or not is said, not only drawn.
    EXPECT_EQ(model.badges()->row<BadgeRow>(2).spokenName, QStringLiteral("a11y.badgeEarned"));
}

TEST_F(DashboardTest, OneCompletedAndTwoNeverOpenedHighlightsTheFirstNewAndListsNewBeforeDone)
{
    addLearner();
    // "b" and "c" get no progress row, and that is what makes them new.
    enroll({"a", "b", "c", "retired"});
    complete("a", "2024-05-16T08:00:00.000Z");
    loaded();

    EXPECT_EQ(stat(0), QStringLiteral("0"));
    EXPECT_EQ(stat(1), QStringLiteral("1"));
    EXPECT_EQ(stat(3), QStringLiteral("1"));
    EXPECT_EQ(model.highlightKind(), DashboardViewModel::Highlight::Start);
    // "c" is just as new as "b", so here the order of the modules decides.
    EXPECT_EQ(model.highlightCourseId(), QStringLiteral("b"));
    EXPECT_EQ(model.highlightDetail(), QStringLiteral("2 course.itemsLessons · 1 course.itemsQuizzes"));
    testing::NavigationSpy opened(&model);
    model.openHighlight();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.last(), PageRequest::courseDetail(QStringLiteral("b"), false))
        << "a new module shows its page first";
    // The retired module is enrolled but no longer offered: it counts nowhere.
    EXPECT_EQ(shownCourses(), (std::vector<QString>{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    EXPECT_EQ(model.courses()->row<DashboardCourseRow>(0).statusText, QStringLiteral("dashboard.new"));
    EXPECT_EQ(model.courses()->row<DashboardCourseRow>(0).state, DashboardRows::CourseState::New);
    EXPECT_EQ(model.courses()->row<DashboardCourseRow>(2).statusText, QStringLiteral("status.done"));
    EXPECT_EQ(model.courses()->row<DashboardCourseRow>(2).state, DashboardRows::CourseState::Done);
    // (100 + 0 + 0) / 3 = 33.3, shown as 33. Counting the retired module as well would give 25.
    EXPECT_EQ(model.averageProgress(), 33);
    EXPECT_EQ(model.greeting(), QStringLiteral("dashboard.hello, Awa"));
}

TEST_F(DashboardTest, ResumeTakesTheLastOpenedModuleAndTheListShowsOnlyFour)
{
    addLearner();
    enroll({"a", "b", "c", "d", "e"});
    progress("b", {"b-l1"}, "2024-05-10T08:00:00.000Z");
    progress("c", {}, "2024-05-15T08:00:00.000Z"); // opened, nothing done yet: in progress at 0 %
    complete("d", "2024-05-16T08:00:00.000Z");
    loaded();

    EXPECT_EQ(stat(0), QStringLiteral("2"));
    EXPECT_EQ(model.highlightKind(), DashboardViewModel::Highlight::Resume);
    // "c" was opened on 15 May and "b" on 10 May. The later date wins although "c" has nothing
    // done; "d" is later still, but it is complete and leaves nothing to resume.
    EXPECT_EQ(model.highlightCourseId(), QStringLiteral("c"));
    EXPECT_EQ(model.highlightPercent(), 0);
    testing::NavigationSpy opened(&model);
    model.openHighlight();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.last(), PageRequest::courseDetail(QStringLiteral("c"), true))
        << "straight on where the learner was";
    // Modules in progress come first, the latest opened on top, then the new ones. The completed
    // "d" would be fifth and is cut off.
    EXPECT_EQ(shownCourses(), (std::vector<QString>{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"),
                                                    QStringLiteral("e")}));
    EXPECT_EQ(model.courses()->row<DashboardCourseRow>(1).statusText, QStringLiteral("33% progress.complete"));
    EXPECT_EQ(model.courses()->row<DashboardCourseRow>(1).state, DashboardRows::CourseState::InProgress);
}

TEST_F(DashboardTest, AllCompletedShowsTheAllDoneCard)
{
    addLearner();
    enroll({"a", "b"});
    complete("a", "2024-05-16T08:00:00.000Z");
    complete("b", "2024-05-15T08:00:00.000Z");
    loaded();
    EXPECT_EQ(model.highlightKind(), DashboardViewModel::Highlight::AllDone);
    EXPECT_EQ(model.averageProgress(), 100);
}

TEST_F(DashboardTest, AverageScoreIsTheRoundedMeanOfBestScoresHalvesAwayFromZero)
{
    addLearner();
    enroll({"a", "b"});
    attempt("a1", "a-q", 20);
    attempt("a2", "a-q", 40);
    attempt("b1", "b-q", 75);
    loaded();
    // The 20 does not count, because 40 is the better attempt at the same quiz. Averaging all
    // three attempts would give 45.
    EXPECT_EQ(stat(2), QStringLiteral("58%")); // (40 + 75) / 2 = 57.5
    // Only the 75 reaches the pass mark; the best attempt at the other quiz stays at 40.
    EXPECT_EQ(stat(3), QStringLiteral("1"));
}

// The "assessments passed" tile and the rewards count one set of quizzes: those whose best attempt
// reaches the quiz's own threshold (50 without one), in whatever module.
TEST_F(DashboardTest, TheAssessmentsPassedTileCountsWhatTheRewardsCount)
{
    struct Case {
        const char* name;
        std::optional<std::int64_t> threshold;
        std::int64_t percentage;
        bool enrolled;
        bool passed;
    };
    // The first four cases sit on or just under a threshold, to show that reaching it exactly is a
    // pass. The last has no enrolment and still counts.
    const std::vector<Case> cases = {
        {"a final exam at 70, scored 60", 70, 60, true, false},
        {"a final exam at 70, scored 70", 70, 70, true, true},
        {"no threshold, scored 50", std::nullopt, 50, true, true},
        {"no threshold, scored 49", std::nullopt, 49, true, false},
        {"a module the learner left", 70, 90, false, true},
    };
    addLearner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so no figure of the previous case can satisfy the wait or the
        // checks.
        DashboardViewModel fresh;
        // Without the wipe, a pass from an earlier case would still count in the next one. The
        // learner is then saved again for the attempt to belong to.
        repo().wipeLearnerData();
        addLearner();
        repo().upsertCourses({makeCourse("x", {makeLesson("x-l1")},
                                         {makeQuiz("x-final", nullptr, testing::QuizKind::finalExam, c.threshold)})});
        if (c.enrolled)
            enroll({"x"});
        attempt("x-att", "x-final", c.percentage);
        fresh.setServices(services);
        fresh.load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.loading(); }, 30000));
        // The tile and the first-quiz badge are read from the same load, so a rule changed for
        // only one of them fails here.
        EXPECT_EQ(fresh.stats()->row<StatTileRow>(3).value, c.passed ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(fresh.badges()->row<BadgeRow>(2).earned, c.passed);
    }
}

// Each module shows its own picture, as in the catalogue; one without shows the placeholder.
TEST_F(DashboardTest, TheHighlightAndTheRowsCarryEachModulesPicture)
{
    courses[0].imageUrl = "https://cdn.example.org/a.png";
    courses[1].imageUrl = "data:image/svg+xml;base64,PHN2Zy8+";
    // The constructor has already stored these modules; they are written a second time with the
    // new pictures and version 2.
    for (Course& course : courses)
        course.version = 2;
    repo().upsertCourses(courses);
    addLearner();
    enroll({"a", "b", "c"});
    progress("b", {"b-l1"}, "2024-05-10T08:00:00.000Z");
    loaded();
    // "b" is the only module with progress, so it is the one highlighted and its picture is the
    // one expected.
    EXPECT_EQ(model.highlightCourseId(), QStringLiteral("b"));
    EXPECT_EQ(model.highlightImageUrl(), QStringLiteral("data:image/svg+xml;base64,PHN2Zy8+"));
    // Keyed by module id, so this test does not depend on the order of the rows. "c" is expected
    // with an empty address.
    std::map<QString, QString> pictures;
    for (int i = 0; i < model.courses()->count(); ++i) {
        const auto row = model.courses()->row<DashboardCourseRow>(i);
        pictures[row.courseId] = row.imageUrl;
    }
    EXPECT_EQ(pictures, (std::map<QString, QString>{{QStringLiteral("a"), QStringLiteral("https://cdn.example.org/a.png")},
                                                    {QStringLiteral("b"), QStringLiteral("data:image/svg+xml;base64,PHN2Zy8+")},
                                                    {QStringLiteral("c"), QString()}}));
}

TEST_F(DashboardTest, TheGreetingFollowsTheLocalHour)
{
    addLearner("Awa");
    loaded();
    struct Case {
        int utcHour; // local time is one hour ahead
        int minute;
        const char* key;
    };
    // Pairs on both sides of each change: 17:59 and 18:00 local for the evening, 4:59 and 5:00 for
    // the morning.
    for (const Case c : {Case{16, 59, "dashboard.hello"}, Case{17, 0, "dashboard.helloEvening"},
                         Case{3, 59, "dashboard.helloEvening"}, Case{4, 0, "dashboard.hello"}}) {
        services->manualClock.set(at(2024, 5, 17, c.utcHour, c.minute));
        // The model is not loaded again between the cases, so the greeting has to be worked out
        // from the clock whenever it is asked for.
        EXPECT_EQ(model.greeting(), QString::fromLatin1(c.key) + QStringLiteral(", Awa")) << c.utcHour << ":" << c.minute;
    }
}

TEST_F(DashboardTest, TilesGoFewerPerRowOnNarrowColumnsAndLargeText)
{
    // The expected counts fit a width divided by the text scale, with four tiles from 640 and two
    // from 300: 752 / 1.5 = 501 gives two, 960 / 1.5 = 640 gives four, 400 / 1.5 = 267 gives one.
    // A scale of 0 gives the same result as normal text.
    const struct {
        qreal width;
        qreal textScale;
        int perRow;
    } cases[] = {
        {600, 1.0, 2}, {639.5, 1.0, 2}, {640, 1.0, 4}, {299, 1.0, 1}, {300, 1.0, 2},
        // The largest text in an 800-pixel window (a 752-pixel column): two per row, not four.
        {752, 1.5, 2}, {960, 1.5, 4}, {400, 1.5, 1}, {752, 0.0, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashboardViewModel::tilesPerRow(c.width, c.textScale), c.perRow) << c.width << " at " << c.textScale;
}

TEST_F(DashboardTest, ANewLearnerHasNoStreakAndEarnsNoBadge)
{
    addLearner();
    // Enrolling alone earns nothing: the learner stays at level 1 with the full 100 points to go.
    enroll({"a"});
    loaded();
    EXPECT_EQ(model.streakDays(), 0);
    EXPECT_EQ(model.streakText(), QStringLiteral("0 rewards.days"));
    EXPECT_EQ(model.levelText(), QStringLiteral("Level 1"));
    EXPECT_EQ(model.badgesEarnedText(), QStringLiteral("0/7"));
    EXPECT_EQ(model.toNextLevelText(), QStringLiteral("100 to go"));
    EXPECT_FALSE(model.hasStudyTime());
}

TEST_F(DashboardTest, StudyTimeAddsUpByLocalDayOverTheLastFourteenDays)
{
    addLearner();
    // 23:30 UTC on the 16th is already the 17th in Douala: today.
    session("s1", "2024-05-16T23:30:00.000Z", 3600);
    session("s2", "2024-05-17T08:00:00.000Z", 20 * 60);
    session("s3", "2024-05-04T12:00:00.000Z", 2 * 3600);  // thirteen days ago: the first bar
    session("s4", "2024-05-03T12:00:00.000Z", 5 * 3600);  // fourteen days ago: outside
    // A start that cannot be read belongs to no day, so its hour is missing from the total below.
    session("s5", "not a date", 3600);
    loaded();

    EXPECT_TRUE(model.hasStudyTime());
    // 60 + 20 + 120 minutes from s1, s2 and s3 make 3 h 20 min.
    EXPECT_EQ(model.studySummary(), QStringLiteral("3 h 20 min over 14 days"));
    ASSERT_EQ(model.studyDays()->count(), 14);
    const StudyDayRow first = model.studyDays()->row<StudyDayRow>(0);
    const StudyDayRow today = model.studyDays()->row<StudyDayRow>(13);
    EXPECT_EQ(first.dayLabel, QStringLiteral("4"));
    // Bars are relative to the longest day, here the 120 minutes of 4 May. Today's 60 + 20 = 80
    // minutes give two thirds.
    EXPECT_DOUBLE_EQ(first.fraction, 1.0);
    EXPECT_EQ(today.dayLabel, QStringLiteral("17"));
    EXPECT_TRUE(today.today);
    EXPECT_NEAR(today.fraction, 80.0 / 120.0, 1e-9);
    EXPECT_EQ(today.description, QStringLiteral("vendredi 17 mai: 1 h 20 min"));
    // Row 0 is 4 May, so row 5 is 9 May. A day without study keeps its place in the chart with an
    // empty bar.
    EXPECT_DOUBLE_EQ(model.studyDays()->row<StudyDayRow>(5).fraction, 0.0);
}

TEST_F(DashboardTest, OnlyTheLatestLoadIsShownAndOpeningAModuleAsksForItsPage)
{
    addLearner();
    enroll({"a"});
    testing::checkListModels(&model);
    model.setServices(services);
    // Attached before the first load, so that figures shown by either load are counted.
    QSignalSpy shown(&model, &DashboardViewModel::figuresChanged);
    model.load();
    // Enrolled between the two loads: a list of two modules below proves that the figures come
    // from the second.
    enroll({"b"});
    model.load();
    // Both loads finish their work while the event loop is not running, so their results are still
    // to be delivered when the wait starts.
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }, kStateWaitMs));
    // Lets events still queued run, so that a late result of the first load would raise the count
    // before it is checked.
    QTest::qWait(0);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(model.courses()->count(), 2);

    testing::NavigationSpy opened(&model);
    model.openCourse(QStringLiteral("b"));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.last(), PageRequest::courseDetail(QStringLiteral("b")))
        << "a row opens the module's page only";
    enroll({"c"});
    // Coming back to the page has to load again by itself; the test does not call load() here.
    model.activated();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.courses()->count() == 3; }, kStateWaitMs))
        << "back on the dashboard, what the module page changed shows";
}

TEST_F(DashboardTest, WithoutAnOpenProfileTheDashboardShowsEmptyFiguresAtOnce)
{
    services->profileOpen = false;
    model.setServices(services);
    model.load();
    // Checked without running the event loop, so load() has to be finished when it returns.
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.courses()->count(), 0);
    // With a profile open there are seven badges even without a learner; with none open the list
    // is empty.
    EXPECT_EQ(model.badges()->count(), 0);
}

TEST_F(DashboardTest, BadgeIconsFallBackToATrophy)
{
    // A known icon name passes through unchanged; an unknown one is replaced, so a badge still has
    // a picture to show.
    EXPECT_EQ(DashboardViewModel::badgeIcon(QStringLiteral("whatshot")), QStringLiteral("whatshot"));
    EXPECT_EQ(DashboardViewModel::badgeIcon(QStringLiteral("unknown")), QStringLiteral("emoji_events"));
}

} // namespace
} // namespace quillora
