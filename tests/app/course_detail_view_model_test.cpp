/*
 * Drives the view model of a module's page against a real repository and checks locks, texts,
 * progress and the pages it asks to open. Each test builds a page, writes records directly to the
 * repository, then calls load(), since the model shows such changes only after reading them again.
 * Navigation requests are collected rather than followed, so a test can compare page and
 * properties. Expected texts are translation keys, because the test services return keys in place
 * of wording. The usual module has three sections: l1 l2 q1, then l3 q2, then final.
 */
#include "app/course_test_data.h"
#include "app/page_table.h"
#include "data/placement_store.h"
#include "screens/course/course_detail_view_model.h"
#include "list_model_checks.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using namespace quillora::testing;
using Enrolment = CourseDetailViewModel::Enrolment;

// What the page asked to open.
struct Opened {
    int page;
    QVariantMap properties;
};

// The navigation handler captures this object's address, so a page must stay where it was built
// and not be copied or moved.
struct CoursePage {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    CourseDetailViewModel model;
    std::vector<Opened> pushed;

    // Nothing is loaded here: a test first adds enrolment, advice or attempts, then calls load()
    // itself.
    explicit CoursePage(std::vector<Course> courses = {sequentialModule(), freeModule()},
                        const QString& courseId = QStringLiteral("seq"), bool withLearner = true)
    {
        testing::checkListModels(&model);
        // Only "seq" and "free" get a placement test; a module with another id, such as "other",
        // has none.
        services->placementFile = placementFileFor({"seq", "free"});
        services->repo.upsertCourses(courses);
        if (withLearner)
            services->repo.saveLearner(catalogueLearner());
        model.setServices(services);
        model.setCourseId(courseId);
        QObject::connect(&model, &ScreenModel::navigationRequested, [this](const PageRequest& request) {
            // Runs at each request, so a navigation other than a push fails whichever test caused
            // it.
            EXPECT_EQ(request.how(), PageRequest::Push);
            pushed.push_back({request.page(), request.properties()});
        });
    }

    LearningRepository& repo() { return services->repo; }
    // Goes around the model, which keeps its old enrolment until the next load(). The id must be
    // that of catalogueLearner(), or the model would not find the enrolment.
    void enrol() { repo().enroll("learner-9", model.courseId().toStdString()); }
    // The stored document holds advice for this one module only, in the same JSON form the
    // application reads.
    void storeAdvice(const std::string& courseId, const std::string& recommendation)
    {
        PlacementAdvice advice;
        advice.modules.push_back({courseId, "Positionnement", recommendation});
        repo().setSetting(kPlacementAdviceSetting, advice.toJson().dump());
    }

    // The contents list mixes section headers with items. Dropping the headers gives the numbering
    // that openItem() and the "index" property use, so items()[2] is q1 whatever headers precede
    // it.
    std::vector<ContentsRow> items() const
    {
        std::vector<ContentsRow> rows;
        for (int i = 0; i < model.contents()->count(); ++i)
            if (const auto row = model.contents()->row<ContentsRow>(i); !row.header)
                rows.push_back(row);
        return rows;
    }
    QStringList headers() const
    {
        QStringList titles;
        for (int i = 0; i < model.contents()->count(); ++i)
            if (const auto row = model.contents()->row<ContentsRow>(i); row.header)
                titles << row.title;
        return titles;
    }
    // Locked items by title, with their hints.
    std::map<QString, QString> locks() const
    {
        // Unlocked items are absent, so comparing the whole map also proves that nothing else is
        // locked. Titles serve as keys and must be unique within the module.
        std::map<QString, QString> locked;
        for (const ContentsRow& row : items())
            if (row.locked)
                locked[row.title] = row.lockedHint;
        return locked;
    }
    QStringList rules(RowListModel* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->row<RuleRow>(i).text;
        return texts;
    }
};

TEST(CourseDetail, StartsLoadingAndShowsAnErrorForAnUnknownModule)
{
    CoursePage page({sequentialModule()}, QStringLiteral("nowhere"));
    // The model reports loading from the start, so the page does not show its error before load()
    // has looked for the module.
    EXPECT_TRUE(page.model.loading());
    page.model.load();
    EXPECT_FALSE(page.model.loading());
    EXPECT_FALSE(page.model.found());
    EXPECT_EQ(page.model.contents()->count(), 0);
    // With no module found, both actions must do nothing rather than open a page for a missing
    // item.
    page.model.startOrContinue();
    page.model.openItem(0);
    EXPECT_TRUE(page.pushed.empty());
}

TEST(CourseDetail, BeforeEnrolmentEveryRowIsLockedAndResourcesStayHidden)
{
    CoursePage page;
    CourseResource resource;
    resource.id = "r1";
    resource.courseId = "seq";
    resource.title = {"Fiche", "Sheet"};
    resource.url = "https://example.org/fiche.pdf";
    // The resource is stored before the first load, so its absence from the page comes from the
    // missing enrolment and not from missing data.
    page.repo().upsertResources({resource});
    page.model.load();
    EXPECT_EQ(page.model.enrolment(), Enrolment::NotEnrolled);
    EXPECT_EQ(page.headers(), (QStringList{"S1", "S2", "S3"}));
    ASSERT_EQ(page.items().size(), 6u);
    for (const ContentsRow& row : page.items()) {
        EXPECT_TRUE(row.locked) << row.title.toStdString();
        // Before enrolment the hint speaks of enrolling, even though the placement test has not
        // been taken either.
        EXPECT_EQ(row.lockedHint, QStringLiteral("enrollment.lockedHint"));
        // The accessible name repeats the lock and its hint, so the reason is also available to
        // someone who cannot see the row.
        EXPECT_EQ(row.accessibleName,
                  QStringLiteral("%1: %2, unlock.locked. enrollment.lockedHint").arg(row.kindText, row.title));
    }
    EXPECT_FALSE(page.model.showResources());
    EXPECT_TRUE(page.model.bannerText().isEmpty());
    // Sequential module: the rule of order first, then integrity.
    EXPECT_EQ(page.rules(page.model.enrollRules()),
              (QStringList{"enrollment.ruleSequential", "enrollment.ruleIntegrity"}));
    EXPECT_EQ(page.rules(page.model.unenrollRules()),
              (QStringList{"enrollment.unenrollRuleKept", "enrollment.unenrollRuleLocked"}));

    page.enrol();
    // The enrolment was written behind the model, so a second load is needed before the resources
    // appear.
    page.model.load();
    EXPECT_TRUE(page.model.showResources());
    EXPECT_EQ(page.model.resourcesCountText(), QStringLiteral("1 resources.countOne"));
    EXPECT_EQ(page.model.resourcesAccessibleName(), QStringLiteral("resources.title (1)"));
}

TEST(CourseDetail, EnrolledWithoutPlacementEveryRowAsksForTheTestAndTheButtonOpensIt)
{
    CoursePage page;
    page.enrol();
    page.model.load();
    EXPECT_EQ(page.model.enrolment(), Enrolment::Enrolled);
    EXPECT_FALSE(page.model.placementReady());
    for (const ContentsRow& row : page.items()) {
        EXPECT_TRUE(row.locked);
        // Once enrolled, the missing test becomes the reason for the lock and replaces the
        // enrolment hint.
        EXPECT_EQ(row.lockedHint, QStringLiteral("placement.lockedHint"));
    }
    EXPECT_EQ(page.model.bannerText(), QStringLiteral("placement.notTakenHint"));
    EXPECT_TRUE(page.model.bannerHasButton());
    EXPECT_EQ(page.model.primaryText(), QStringLiteral("placement.reminderCta"));
    page.model.startOrContinue();
    ASSERT_EQ(page.pushed.size(), 1u);
    EXPECT_EQ(page.pushed[0].page, Page::ModulePlacement);
    // The placement page receives the module alone, without the index and learner that lesson and
    // quiz pages are given.
    EXPECT_EQ(page.pushed[0].properties, (QVariantMap{{"courseId", "seq"}}));
}

TEST(CourseDetail, SequentialRowsFollowTheUnlockRulesWithTheirHints)
{
    CoursePage page;
    page.enrol();
    // "socle" gives no head start, so only the first section is open at first and the later ones
    // depend on passed quizzes.
    page.storeAdvice("seq", "socle");
    page.model.load();
    EXPECT_TRUE(page.model.placementReady());
    EXPECT_EQ(page.model.headStart(), 0);
    EXPECT_EQ(page.model.bannerText(), QStringLiteral("placement.badge — placement.recoSocle"));
    EXPECT_FALSE(page.model.bannerHasButton());
    // l1, l2 and q1 are missing from the map and therefore open. The final assessment has a hint
    // of its own.
    EXPECT_EQ(page.locks(), (std::map<QString, QString>{{"l3", "unlock.lockedHint"},
                                                        {"q2", "unlock.lockedHint"},
                                                        {"final", "unlock.finalLockedHint"}}));

    // Passing the first section's assessment opens the second.
    page.repo().saveAttempt(attemptOn("q1", 80, "a1"));
    page.model.load();
    // 80 on q1 passes it and frees l3 and q2 together; final stays locked while q2 has not been
    // passed.
    EXPECT_EQ(page.locks(), (std::map<QString, QString>{{"final", "unlock.finalLockedHint"}}));
    const std::vector<ContentsRow> rows = page.items();
    EXPECT_EQ(rows[2].title, QStringLiteral("q1"));
    EXPECT_EQ(rows[2].status, ContentsRow::Passed);
    EXPECT_EQ(rows[2].accessibleName, QStringLiteral("course.quiz: q1, status.passed"));
}

TEST(CourseDetail, RecommendationCodesGiveTheirHeadStartAndText)
{
    struct Case {
        const char* code;
        int headStart;
        const char* text;
    };
    // An unknown code falls back to the "socle" text with no head start, so advice the model does
    // not recognise still gives a usable page.
    for (const Case& c : {Case{"passage-c2", 2, "placement.recoC2"}, Case{"passage-c5", 5, "placement.recoC5"},
                          Case{"something-else", 0, "placement.recoSocle"}}) {
        // A fresh page for each code keeps one case's advice out of the next.
        CoursePage page;
        page.enrol();
        page.storeAdvice("seq", c.code);
        page.model.load();
        EXPECT_EQ(page.model.headStart(), c.headStart) << c.code;
        EXPECT_EQ(page.model.bannerText(), QStringLiteral("placement.badge — ") + QLatin1String(c.text)) << c.code;
    }
}

TEST(CourseDetail, ANonSequentialModuleWithPlacementDoneLocksNothing)
{
    CoursePage page({sequentialModule(), freeModule()}, QStringLiteral("free"));
    page.enrol();
    page.storeAdvice("free", "socle");
    page.model.load();
    // No quiz has been passed here, so the open rows come from the module not being sequential,
    // not from progress.
    EXPECT_TRUE(page.locks().empty());
    EXPECT_EQ(page.rules(page.model.enrollRules()),
              (QStringList{"enrollment.ruleQuizzes", "enrollment.ruleIntegrity"}));
}

TEST(CourseDetail, AModuleWithoutPlacementTestIsReadyOnceEnrolled)
{
    // "other" is not in the placement file, so there is no test to wait for and enrolment alone
    // makes the module ready.
    CoursePage page({freeModule("other")}, QStringLiteral("other"));
    page.enrol();
    page.model.load();
    EXPECT_TRUE(page.model.placementReady());
    EXPECT_TRUE(page.model.bannerText().isEmpty());
    EXPECT_EQ(page.model.primaryText(), QStringLiteral("course.start"));
}

TEST(CourseDetail, ContinueLeadsToTheFirstOpenItemStillToDo)
{
    // Each case gives the finished lessons, the passed quizzes and the advice, then the item the
    // button must open. With l1 and l3 finished the answer is index 1, since the gap at l2 comes
    // before anything later. The id "gone" belongs to no lesson and changes nothing.
    struct Case {
        std::vector<std::string> completed;
        std::vector<std::string> passed;
        std::string advice; // the module's placement recommendation
        int index;
        int page;
    };
    // Item sequence: l1 l2 q1 | l3 q2 | final. A finished lesson is never reopened.
    const Case cases[] = {
        {{}, {}, "passage-c5", 0, Page::Lesson},
        {{"l1", "l3"}, {}, "passage-c5", 1, Page::Lesson},
        {{"l1", "gone"}, {}, "passage-c5", 1, Page::Lesson},
        {{"l1", "l2"}, {}, "passage-c5", 2, Page::Quiz},
        {{"l1", "l2"}, {"q1"}, "passage-c5", 3, Page::Lesson},
        // The second section stays closed until q1 is passed: its lesson is not the next step.
        {{"l1", "l2", "l3"}, {}, "socle", 2, Page::Quiz},
        // Everything done: back to the start of the module.
        {{"l1", "l2", "l3"}, {"q1", "q2", "final"}, "socle", 0, Page::Lesson},
    };
    for (const Case& c : cases) {
        CoursePage page;
        page.enrol();
        page.storeAdvice("seq", c.advice);
        // The cases without finished lessons store no progress record at all, so "course.start" is
        // also checked for a learner who has none.
        if (!c.completed.empty())
            page.repo().saveProgress(progressOn("seq", c.completed, 10));
        // Attempt ids are built from the quiz, as in "a-q1", so several passed quizzes do not
        // share one record.
        for (const std::string& quiz : c.passed)
            page.repo().saveAttempt(attemptOn(quiz, 100, "a-" + quiz));
        page.model.load();
        // The wording depends on finished lessons; the target is worked out separately.
        EXPECT_EQ(page.model.primaryText(),
                  QLatin1String(c.completed.empty() ? "course.start" : "course.continue"));
        page.model.startOrContinue();
        ASSERT_EQ(page.pushed.size(), 1u);
        EXPECT_EQ(page.pushed[0].page, c.page) << c.index;
        EXPECT_EQ(page.pushed[0].properties,
                  (QVariantMap{{"courseId", "seq"}, {"index", c.index}, {"learnerId", "learner-9"}}));
    }
}

TEST(CourseDetail, OpenedToResumeItGoesStraightOnOnceOnlyWhenTheModuleIsOpen)
{
    for (const bool enrolled : {true, false}) {
        CoursePage page;
        if (enrolled)
            page.enrol();
        page.storeAdvice("seq", "socle");
        page.repo().saveProgress(progressOn("seq", {"l1"}, 10));
        // Must be set before load(), which acts on it once the module's state is known.
        page.model.setContinueOnLoad(true);
        page.model.load();
        // Load clears the request even when the module is closed, so a later enrolment does not
        // suddenly open a lesson.
        EXPECT_FALSE(page.model.continueOnLoad());
        if (!enrolled) {
            EXPECT_TRUE(page.pushed.empty()) << "a closed module only shows its page";
            continue;
        }
        ASSERT_EQ(page.pushed.size(), 1u);
        // l1 is finished, so resuming goes to l2, at index 1.
        EXPECT_EQ(page.pushed[0].properties.value("index").toInt(), 1);
        // Coming back to the module's page does not go on again.
        page.model.load();
        EXPECT_EQ(page.pushed.size(), 1u);
    }
}

TEST(CourseDetail, OpeningAnItemPushesTheLessonOrQuizPageAndIgnoresIndicesOutside)
{
    CoursePage page;
    page.model.load();
    // The six items are numbered 0 to 5, so 6 is the first index past the end and -1 lies before
    // the start. Only the first of the three calls may push.
    page.model.openItem(2);
    page.model.openItem(6);
    page.model.openItem(-1);
    ASSERT_EQ(page.pushed.size(), 1u);
    EXPECT_EQ(page.pushed[0].page, Page::Quiz);
    EXPECT_EQ(page.pushed[0].properties.value("index").toInt(), 2);
}

TEST(CourseDetail, AnEmptyModuleShowsZeroAndADisabledButton)
{
    // With no lessons and no quizzes there is nothing to divide by, and the percentage must come
    // out as 0.
    CoursePage page({makeCourse("empty", {}, {})}, QStringLiteral("empty"));
    page.enrol();
    page.model.load();
    EXPECT_EQ(page.model.percent(), 0);
    EXPECT_FALSE(page.model.primaryEnabled());
    page.model.startOrContinue();
    EXPECT_TRUE(page.pushed.empty());
}

TEST(CourseDetail, PercentCountsCompletedLessonsAndPassedQuizzes)
{
    CoursePage page;
    page.enrol();
    // "elsewhere" is not a lesson of this module and must not raise the count.
    page.repo().saveProgress(progressOn("seq", {"l1", "l2", "elsewhere"}, 0));
    // One mark below the threshold and one exactly on it show that the limit is inclusive and that
    // a failed attempt does not cancel a passed one.
    page.repo().saveAttempt(attemptOn("q1", 49, "a1"));
    page.repo().saveAttempt(attemptOn("q1", 50, "a2")); // the default threshold is 50
    page.repo().saveAttempt(attemptOn("q2", 10, "a3"));
    page.model.load();
    // l1, l2 and q1 are done out of six items, hence 50. The 10 on q2 adds nothing.
    EXPECT_EQ(page.model.percent(), 50);
    EXPECT_EQ(page.model.progressText(), QStringLiteral("course.progress · 50% progress.complete"));
}

TEST(CourseDetail, StaffWithdrawalShowsUnlessAnActiveEnrolmentExists)
{
    CoursePage page;
    // The second list holds the withdrawn modules; the first stays empty so that no other decision
    // plays a part.
    page.repo().saveStaffDecisions({}, {"seq"});
    page.model.load();
    EXPECT_EQ(page.model.enrolment(), Enrolment::StaffWithdrawn);
    // The staff decision is still stored, so the state seen after this load shows that an active
    // enrolment takes precedence.
    page.enrol();
    page.model.load();
    EXPECT_EQ(page.model.enrolment(), Enrolment::Enrolled);
}

TEST(CourseDetail, EnrollingWritesTheEnrolmentThenOpensThePlacementTestWhenNoAdviceExists)
{
    CoursePage page;
    page.model.load();
    page.model.enroll();
    EXPECT_EQ(page.repo().activeEnrollmentCourseIds("learner-9"), std::set<std::string>{"seq"});
    // One refresh is requested for the one enrolment written, so the new record does not wait
    // unnoticed.
    EXPECT_EQ(page.services->pendingRefreshes, 1);
    ASSERT_EQ(page.pushed.size(), 1u);
    EXPECT_EQ(page.pushed[0].page, Page::ModulePlacement);
    // The model already shows the new state without another load() from the test, unlike when the
    // repository is written directly.
    EXPECT_EQ(page.model.enrolment(), Enrolment::Enrolled);
    EXPECT_FALSE(page.model.busy());

    // With advice already stored, enrolling again leads nowhere else.
    page.model.unenroll();
    EXPECT_EQ(page.model.enrolment(), Enrolment::NotEnrolled);
    page.storeAdvice("seq", "socle");
    // Lets the model read the advice before enrolling, since that is what decides whether the
    // placement page opens.
    page.model.load();
    // The first enrolment's push is removed, so that an empty list speaks for the second one only.
    page.pushed.clear();
    page.model.enroll();
    EXPECT_TRUE(page.pushed.empty());
    EXPECT_EQ(page.model.enrolment(), Enrolment::Enrolled);
}

// Only a module with a placement test that has questions waits for it; enrolling in any other
// opens no placement page and leaves the contents open.
TEST(CourseDetail, APlacementSectionWithoutQuestionsIsNoTest)
{
    struct Case {
        const char* name;
        std::string placementFile;
        bool waitsForTest;
    };
    // The middle case has a section for the module but zero questions. It must behave like the
    // last one, where the module has no section, or the learner would be kept waiting for a test
    // that cannot be taken.
    const std::vector<Case> cases = {
        {"five questions", placementFileFor({"seq"}), true},
        {"a section without questions", placementFileFor({"seq"}, 0), false},
        {"no section for the module", placementFileFor({"other"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoursePage page;
        // Replaces the file the constructor provided, and does so before load() so that the model
        // works from this one.
        page.services->placementFile = c.placementFile;
        page.model.load();
        page.model.enroll();
        // The three checks move together: either the test opens and the first lesson stays locked,
        // or no page opens and the lesson is available at once.
        EXPECT_EQ(page.pushed.size(), c.waitsForTest ? 1u : 0u);
        EXPECT_EQ(page.model.placementReady(), !c.waitsForTest);
        EXPECT_EQ(page.items()[0].locked, c.waitsForTest);
    }
}

TEST(CourseDetail, WithdrawingKeepsProgressAndAttempts)
{
    CoursePage page;
    page.enrol();
    page.repo().saveProgress(progressOn("seq", {"l1"}, 14));
    page.repo().saveAttempt(attemptOn("q1", 90, "a1"));
    page.model.load();
    page.model.unenroll();
    // Only the enrolment ends. Progress and attempts remain in the repository, so a learner who
    // enrols again finds earlier work.
    EXPECT_TRUE(page.repo().activeEnrollmentCourseIds("learner-9").empty());
    EXPECT_EQ(page.repo().listProgress().size(), 1u);
    EXPECT_EQ(page.repo().listAllAttempts().size(), 1u);
    EXPECT_EQ(page.model.enrolment(), Enrolment::NotEnrolled);
}

TEST(CourseDetail, WithoutALearnerNothingIsWritten)
{
    // The last argument leaves the repository without a learner, so there is nobody to attach an
    // enrolment to.
    CoursePage page({sequentialModule()}, QStringLiteral("seq"), false);
    page.model.load();
    page.model.enroll();
    page.model.unenroll();
    EXPECT_TRUE(page.pushed.empty());
    EXPECT_EQ(page.services->pendingRefreshes, 0);
    // Counting unsynced records also catches a write that the model itself would not show.
    EXPECT_EQ(page.repo().countUnsynced(), 0u);
}

TEST(CourseDetail, AFailedEnrolmentSaysSoAndLeavesTheButtonUsable)
{
    CoursePage page;
    page.model.load();
    // Dropped after load(), so reading succeeds and the failure strikes only when the enrolment is
    // written.
    page.services->db.exec("DROP TABLE enrollments");
    QStringList messages;
    QObject::connect(&page.model, &ScreenModel::snackBar, [&](const QString& m) { messages << m; });
    page.model.enroll();
    // Exactly one message is expected, so the failure is neither silent nor reported twice.
    EXPECT_EQ(messages, QStringList{"error.title"});
    // The busy state must end on the failing path too, or the button would stay blocked and the
    // learner could not try again.
    EXPECT_FALSE(page.model.busy());
    EXPECT_TRUE(page.pushed.empty());
}

} // namespace
} // namespace quillora
