/*
 * Drives the lesson page's model without any interface, from stored course to stored results. Each
 * test opens a page on its own services, moves a hand-driven clock, emits lifecycle signals or
 * reports scroll positions, then reads the sessions and progress back from the repository. Moves
 * between lessons end a stay and may write a session, while moves to other pages come out as
 * navigation requests that a spy records. The tests lean on the order of the sample course, since
 * pages are opened by position.
 */
#include "app/page_table.h"
#include "app/screen_services_fixture.h"
#include "logic/iso_time.h"
#include "navigation_spy.h"
#include "screens/lesson/lesson_view_model.h"
#include "support/course_builder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using namespace std::chrono_literals;
using testing::makeCourse;
using testing::makeLesson;
using testing::makeQuiz;
using testing::TestServices;

// Items in order: l1 | l2 l3 q1 (section A) | l4 (section B). q1 gates B.
Course sampleCourse()
{
    // Positions count from zero and include the quiz: l1 is 0, l2 is 1, l3 is 2, q1 is 3 and l4 is
    // 4.
    std::vector<Lesson> lessons{makeLesson("l1"), makeLesson("l2", "A"), makeLesson("l3", "A"),
                                makeLesson("l4", "B")};
    // French comes first, then English; the lesson's id in each text shows both which lesson and
    // which language was read.
    for (Lesson& lesson : lessons)
        lesson.body = {"<p>Texte de " + lesson.id + "</p>", "<p>Text of " + lesson.id + "</p>"};
    return makeCourse("c1", std::move(lessons), {makeQuiz("q1", "A")}, true);
}

struct LessonPage {
    // Held apart from the model, so a test can destroy the model and still read what it wrote.
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    std::unique_ptr<LessonViewModel> model = std::make_unique<LessonViewModel>();

    explicit LessonPage(int index, QString learnerId = QStringLiteral("learner-1"))
    {
        // The course is stored, and the course, index and learner are set, before load() opens the
        // lesson.
        services->repo.upsertCourses({sampleCourse()});
        model->setServices(services);
        model->setCourseId(QStringLiteral("c1"));
        model->setIndex(index);
        model->setLearnerId(learnerId);
        model->load();
    }

    // No real time passes, so durations can be compared exactly.
    void wait(std::chrono::microseconds d) { services->manualClock.advance(d); }
    std::vector<Session> sessions() { return services->repo.listSessions(); }
};

TEST(LessonSessions, WholeSecondsOfOneStayAreWrittenWhenTheLearnerMovesOn)
{
    LessonPage page(0);
    // Taken before the clock moves: a session is stamped with the start of the stay, not with the
    // moment it is written.
    const TimePoint start = page.services->manualClock.now();
    // 65.9 seconds become 65: the fraction is dropped, not rounded.
    page.wait(65900ms);
    page.model->goNext();

    const std::vector<Session> sessions = page.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].durationSec, 65);
    EXPECT_EQ(sessions[0].lessonId, "l1");
    EXPECT_EQ(sessions[0].courseId, "c1");
    EXPECT_EQ(sessions[0].learnerId, "learner-1");
    EXPECT_EQ(sessions[0].startedAt, formatUtcIso(start));
    EXPECT_FALSE(sessions[0].synced);
    EXPECT_EQ(page.services->pendingRefreshes, 1);

    // The next lesson starts its own stay; less than a second of it is no session.
    page.wait(900ms);
    // 0.9 seconds come to zero whole seconds, so leaving l2 adds no record to the one from l1.
    page.model->goPrevious();
    EXPECT_EQ(page.sessions().size(), 1u);
}

// Study time counts while the window is shown and the learner used the keyboard or the mouse in
// the last ten minutes; another window in front (the browser playing the lesson's video) does not
// stop it.
TEST(LessonSessions, TimeCountsWhileTheWindowIsShownAndTheLearnerIsAtIt)
{
    LessonPage page(0);
    AppLifecycle& lifecycle = page.services->appLifecycle;
    page.wait(10s);
    emit lifecycle.suspended(); // the browser in front
    page.wait(4min);
    emit lifecycle.inputSeen();
    page.wait(1h); // away: ten minutes after the last input count, no more
    emit lifecycle.resumed();
    emit lifecycle.inputSeen();
    page.wait(5s);
    emit lifecycle.windowShownChanged(false); // minimised
    // Input while the window is hidden does not restart the count: the hour that follows adds
    // nothing.
    emit lifecycle.inputSeen();
    page.wait(1h);
    // Showing the window is enough to count again: the last input is an hour old by now, yet the
    // next 20 seconds are included.
    emit lifecycle.windowShownChanged(true);
    page.wait(20s);
    page.model->goNext();
    ASSERT_EQ(page.sessions().size(), 1u);
    // The interruptions do not split the stay: one session holds 10 + 240 + 600 + 5 + 20 = 875
    // seconds.
    EXPECT_EQ(page.sessions()[0].durationSec, 10 + 4 * 60 + 10 * 60 + 5 + 20);
}

TEST(LessonSessions, AreWrittenWhenThePageClosesOrTheApplicationQuits)
{
    {
        LessonPage page(1);
        page.wait(30s);
        page.model.reset(); // the page removed
        ASSERT_EQ(page.sessions().size(), 1u);
        EXPECT_EQ(page.sessions()[0].lessonId, "l2");
    }
    {
        LessonPage page(1);
        page.wait(40s);
        // The session must be written during the signal itself, while the model still exists.
        emit page.services->appLifecycle.quitting();
        ASSERT_EQ(page.sessions().size(), 1u);
        EXPECT_EQ(page.sessions()[0].durationSec, 40);
        // Removing the page afterwards writes nothing more.
        page.model.reset();
        EXPECT_EQ(page.sessions().size(), 1u);
    }
    {
        LessonPage page(1, QString());
        // As long as the stay recorded above, so only the empty learner id can explain the missing
        // session.
        page.wait(40s);
        page.model.reset();
        EXPECT_TRUE(page.sessions().empty()) << "without a learner nothing is recorded";
    }
}

TEST(LessonScrollGate, ATextThatFitsIsDoneAtOnceALongOneOnlyNearItsEnd)
{
    LessonPage page(0);
    EXPECT_FALSE(page.model->reachedEnd());
    EXPECT_TRUE(page.model->showScrollHint());

    page.model->updateScroll(0, 0); // fits
    EXPECT_TRUE(page.model->reachedEnd());
    EXPECT_FALSE(page.model->showScrollHint());
    std::vector<Progress> progress = page.services->repo.listProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].completedLessonIds, std::vector<std::string>{"l1"});
    EXPECT_EQ(page.services->pendingRefreshes, 1);

    page.model->goNext();
    EXPECT_FALSE(page.model->reachedEnd()) << "each lesson has its own gate";
    page.model->updateScroll(0, 1000);
    // The gate opens 24 short of the end: 975 of 1000 leaves 25 and stays closed, 976 leaves
    // exactly 24 and opens it.
    page.model->updateScroll(975, 1000);
    EXPECT_FALSE(page.model->reachedEnd());
    page.model->updateScroll(976, 1000);
    EXPECT_TRUE(page.model->reachedEnd());
    progress = page.services->repo.listProgress();
    // The second lesson is added to the module's existing record, in the order of reading, instead
    // of starting another.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].completedLessonIds, (std::vector<std::string>{"l1", "l2"}));
}

TEST(LessonScrollGate, ALessonReadBeforeOpensAsReadWhicheverRecordHoldsIt)
{
    LessonPage page(0);
    page.model->updateScroll(0, 0);
    page.model->goNext();
    EXPECT_FALSE(page.model->reachedEnd());
    page.model->goPrevious();
    EXPECT_TRUE(page.model->reachedEnd()) << "read in this visit";
    EXPECT_FALSE(page.model->showScrollHint());

    // Another device's record of the same module names l3: opened afresh, l3 shows as read, l4
    // does not.
    Progress other;
    // A different id keeps this record beside the page's own, so the learner has two for one
    // module and neither lists both l1 and l3.
    other.id = "p-other";
    other.learnerId = "learner-1";
    other.courseId = "c1";
    other.completedLessonIds = {"l3"};
    other.lastAccessAt = "2024-05-17T08:00:00.000Z";
    page.services->repo.saveProgress(other);
    // Position 3 is skipped because it is the quiz. l3 is known only from the other record and l1
    // only from this page's, so both must be consulted.
    for (const auto& [index, read] : {std::pair{2, true}, {4, false}, {0, true}}) {
        page.model->setIndex(index);
        page.model->load();
        EXPECT_EQ(page.model->reachedEnd(), read) << index;
    }
}

TEST(LessonMoves, ButtonsOfTheFirstAndLastItemsAndTheQuizReplacingThePage)
{
    LessonPage first(0);
    EXPECT_FALSE(first.model->hasPrevious());
    EXPECT_TRUE(first.model->hasNext());
    EXPECT_FALSE(first.model->nextIsQuiz());
    // The label counts from one and includes the quiz: four lessons and one quiz make 5. Labels
    // appear here as their text keys.
    EXPECT_EQ(first.model->itemLabel(), QStringLiteral("nav.item 1 / 5"));
    EXPECT_EQ(first.model->nextLabel(), QStringLiteral("nav.next"));

    LessonPage last(4);
    EXPECT_TRUE(last.model->hasPrevious());
    EXPECT_FALSE(last.model->hasNext());
    EXPECT_FALSE(last.model->showScrollHint()) << "no hint on the last item: a disabled next instead";

    LessonPage beforeQuiz(2);
    EXPECT_TRUE(beforeQuiz.model->nextIsQuiz());
    EXPECT_EQ(beforeQuiz.model->nextLabel(), QStringLiteral("course.quiz"));
    testing::NavigationSpy replaced(beforeQuiz.model.get());
    beforeQuiz.wait(12s);
    beforeQuiz.model->goNext();
    ASSERT_EQ(replaced.count(), 1);
    // The request carries the quiz's position among all items, 3, and is marked as replacing, so
    // the quiz takes the lesson page's place.
    EXPECT_EQ(replaced.last(),
              PageRequest::quiz(QStringLiteral("c1"), 3, QStringLiteral("learner-1")).replacing());
    ASSERT_EQ(beforeQuiz.sessions().size(), 1u) << "the lesson's session is written before the quiz shows";
    EXPECT_EQ(beforeQuiz.sessions()[0].durationSec, 12);
    EXPECT_EQ(beforeQuiz.model->position(), 2) << "the page itself stays until replaced";

    // Outside the sequence nothing happens; an index out of range opens the nearest item.
    beforeQuiz.model->moveTo(9);
    EXPECT_EQ(replaced.count(), 1);
    LessonPage clamped(-4);
    EXPECT_EQ(clamped.model->position(), 0);
}

TEST(LessonTexts, FollowTheLanguageAndReadTheTitleThenTheBody)
{
    LessonPage page(1);
    EXPECT_EQ(page.model->bodyHtml(), QStringLiteral("<p>Texte de l2</p>"));
    // Speech joins the title and the body with a full stop and leaves out the markup.
    EXPECT_EQ(page.model->speechText(), QStringLiteral("l2. Texte de l2"));
    // The texts change at once, without another load().
    page.model->setLang(QStringLiteral("en"));
    EXPECT_EQ(page.model->bodyHtml(), QStringLiteral("<p>Text of l2</p>"));
    EXPECT_EQ(page.model->speechText(), QStringLiteral("l2. Text of l2"));

    testing::NavigationSpy pushed(page.model.get());
    page.model->runAction(QStringLiteral("resources"));
    // An unknown action is ignored: two calls leave a single request.
    page.model->runAction(QStringLiteral("unknown"));
    ASSERT_EQ(pushed.count(), 1);
    EXPECT_EQ(pushed.last(), PageRequest::resources(QStringLiteral("c1")));
}

} // namespace
} // namespace quillora
