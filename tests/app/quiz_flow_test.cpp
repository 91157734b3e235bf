// A learner takes the first section's assessment of a seed module through the real interface,
// offscreen and from the keyboard: from the module's page to the quiz, every answer chosen with
// the digit keys, the confirmation, the result, and on to the next section, now open; then back on
// the module's page, its resources, where a document downloaded from a loopback server becomes
// available offline. The database then holds the attempt, the module's progress and the
// resource's file. Each step is a helper, so that a longer walk can chain more steps.

#include "app/app_assets.h"
#include "app/app_test_support.h"
#include "app/interface_strings.h"
#include "app/navigator.h"
#include "app/page_table.h"
#include "app/resources_flow_steps.h"
#include "app/ui_driver.h"
#include "data/placement_store.h"
#include "logic/course_structure.h"
#include "screens/course/course_detail_view_model.h"
#include "screens/common/course_lookup.h"
#include "screens/quiz/quiz_view_model.h"
#include "support/fake_programme_server.h"
#include "support/state_wait.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;
using View = AppState::View;

const QString kCourse = QStringLiteral("tn-m1");

class QuizFlow : public AppStateTest {
protected:
    QuizFlow() { network.api = &api; }
    ~QuizFlow() override { engine.reset(); }

    // The home shell of an enrolled learner whose placement advice starts the module from its
    // beginning.
    void openHome()
    {
        assets["assets/seed/courses.json"] = readAppAsset("assets/seed/courses.json");
        profile = createRegisteredProfile(dir, learner);
        writeRegistry(dir, {profile}, profile.id);
        network.placementDone = true;
        startAndWaitFor(View::Home);
        repo().enroll(learner.id, kCourse.toStdString());
        PlacementStore(repo()).adoptServerAdvice({{{kCourse.toStdString(), "Module 1", "socle"}}, ""});
        AppState::setInstance(&app());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->load(QUrl(QStringLiteral("qrc:/Quillora/Main.qml")));
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().value(0));
        ASSERT_NE(window, nullptr);
        window->resize(1280, 800);
    }

    QObject* find(const QString& name) { return findNamedObject(window->contentItem(), name, true); }
    QQuickItem* item(const QString& name) { return qobject_cast<QQuickItem*>(find(name)); }
    Navigator* navigator()
    {
        return engine->singletonInstance<Navigator*>(qmlTypeId("Quillora.App", 1, 0, "Navigator"));
    }
    template <typename Model> Model* waitForModel(const QString& name)
    {
        Model* model = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (model = qobject_cast<Model*>(find(name))) != nullptr; }, kStateWaitMs))
            << name.toStdString();
        return model;
    }
    // Gives the named control the keyboard focus, as Tab would, and presses a key on it.
    void press(const QString& name, int key = Qt::Key_Return)
    {
        QQuickItem* control = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (control = item(name)) && control->isEnabled(); }, kStateWaitMs))
            << name.toStdString();
        settle(window);
        control->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, static_cast<Qt::Key>(key));
    }

    const Course& course()
    {
        courses = repo().listCourses();
        const Course* found = findCourse(courses, kCourse.toStdString());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The position of the module's first quiz in its item sequence.
    int firstQuizPosition()
    {
        const std::vector<CourseItem> items = orderedCourseItems(course());
        const auto quiz = std::find_if(items.begin(), items.end(), [](const CourseItem& i) { return !i.isLesson(); });
        return static_cast<int>(quiz - items.begin());
    }

    // Step: the module's page, loaded.
    void openCourse()
    {
        navigator()->navigate(PageRequest::courseDetail(kCourse));
        auto* detail = waitForModel<CourseDetailViewModel>(QStringLiteral("courseDetail"));
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->loading(); }, kStateWaitMs));
    }

    // Step: the quiz at `position`, opened from the module's contents list.
    QuizViewModel* openQuizFromContents(int position)
    {
        press(QStringLiteral("contentsRow:%1").arg(position));
        auto* quiz = waitForModel<QuizViewModel>(QStringLiteral("quiz"));
        if (quiz) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return quiz->loaded(); }, kStateWaitMs));
        }
        return quiz;
    }

    // Step: every correct option chosen with its digit while the question has the focus.
    void answerCorrectlyFromKeyboard(QuizViewModel& quiz)
    {
        const Quiz* shown = course().findQuiz(quiz.quizId().toStdString());
        ASSERT_NE(shown, nullptr);
        for (const Question& question : shown->questions) {
            const QString first = QStringLiteral("option:%1:0").arg(QString::fromStdString(question.id));
            for (const std::string& correct : question.correctOptionIds) {
                const auto option = std::find_if(question.options.begin(), question.options.end(),
                                                 [&](const QuestionOption& o) { return o.id == correct; });
                ASSERT_NE(option, question.options.end());
                press(first, Qt::Key_1 + static_cast<int>(option - question.options.begin()));
            }
            QStringList expected;
            for (const std::string& id : question.correctOptionIds)
                expected.append(QString::fromStdString(id));
            QStringList chosen = quiz.selection(QString::fromStdString(question.id));
            chosen.sort();
            expected.sort();
            EXPECT_EQ(chosen, expected) << question.id;
        }
    }

    // Step: submitted, confirmed in the dialog, and the result shown.
    void submitAndConfirm(QuizViewModel& quiz)
    {
        press(QStringLiteral("quizSubmit"));
        QObject* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = find(QStringLiteral("quizConfirm"))) &&
                                                 dialog->property("opened").toBool(); }, kStateWaitMs));
        EXPECT_FALSE(quiz.showingResult()) << "nothing is graded before the learner confirms";
        press(QStringLiteral("dialogYesButton"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return quiz.showingResult(); }, kStateWaitMs));
    }

    // Step: "Next" on the result leads to the item after the quiz, which replaces the quiz page.
    void goOnToTheNextItem(int position)
    {
        press(QStringLiteral("quizNext"));
        QObject* lesson = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("quiz")) == nullptr &&
                                                 (lesson = find(QStringLiteral("lesson"))) != nullptr; }, kStateWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lesson->property("position").toInt() == position + 1; }, kStateWaitMs));
        EXPECT_EQ(find(QStringLiteral("pages"))->property("depth").toInt(), 3) << "home, module, one item page";
    }

    // A document of the module, published on the server with its bytes.
    void publishGuide(const std::string& bytes)
    {
        CourseResource guide;
        guide.id = "res-guide";
        guide.courseId = kCourse.toStdString();
        guide.title = {"Guide de l’agent", "Staff guide"};
        guide.url = "https://files.example.org/res-guide";
        guide.mimeType = "application/pdf";
        guide.sizeBytes = static_cast<std::int64_t>(bytes.size());
        guide.version = 1;
        repo().upsertResources({guide});
        server.putResource(guide.toJson(), bytes);
    }

    // Step: back from the item page to the module's page.
    void backToTheModule()
    {
        navigator()->pop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("lesson")) == nullptr &&
                                                 find(QStringLiteral("pages"))->property("depth").toInt() == 2; },
                                    kStateWaitMs));
    }

    test::FakeProgrammeServer server;
    ApiClient api{server.url(), quillora::testing::kAnsweringServerLimit};
    Learner learner = sampleLearner();
    LearnerProfile profile;
    CourseList courses;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

// A question is one Tab stop wherever the arrows left the focus among its answers: Tab goes on to
// the next question and Shift+Tab back to the one before, never to another answer of the same one.
TEST_F(QuizFlow, TabAndShiftTabLeaveAQuestionFromAnyOfItsAnswers)
{
    openHome();
    openCourse();
    QuizViewModel* quiz = openQuizFromContents(firstQuizPosition());
    ASSERT_NE(quiz, nullptr);
    const Quiz* shown = course().findQuiz(quiz->quizId().toStdString());
    ASSERT_NE(shown, nullptr);
    ASSERT_GE(shown->questions.size(), 3u);
    const auto questionId = [&](std::size_t i) { return QString::fromStdString(shown->questions[i].id); };
    // "option:<question>:<answer>" of the focused answer, split.
    const auto focusedAnswer = [&]() -> std::pair<QString, int> {
        QQuickItem* focused = window->activeFocusItem();
        const QStringList parts = focused ? focused->objectName().split(QLatin1Char(':')) : QStringList();
        if (parts.size() != 3 || parts[0] != QLatin1String("option"))
            return {QString(), -1};
        return {parts[1], parts[2].toInt()};
    };
    const auto focusIsOn = [&](const QString& question, int answer) {
        return QTest::qWaitFor([&] { return focusedAnswer() == std::pair{question, answer}; }, kStateWaitMs);
    };

    press(QStringLiteral("option:%1:0").arg(questionId(1)), Qt::Key_Down);
    ASSERT_TRUE(focusIsOn(questionId(1), 1));
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedAnswer().first == questionId(2); }, kStateWaitMs))
        << "Down then Tab went to " << focusedAnswer().first.toStdString();
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    // Back on the question before, on the answer the focus left there.
    EXPECT_TRUE(focusIsOn(questionId(1), 1)) << "Shift+Tab went to " << focusedAnswer().first.toStdString();
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedAnswer().first == questionId(0); }, kStateWaitMs))
        << "Shift+Tab went to " << focusedAnswer().first.toStdString();
}

TEST_F(QuizFlow, PassingTheFirstSectionsAssessmentOpensTheNextSectionAndTheResourcesServeTheModule)
{
    openHome();
    const std::string guideBytes(3000, 'g');
    publishGuide(guideBytes);
    openCourse();
    const int position = firstQuizPosition();
    QuizViewModel* quiz = openQuizFromContents(position);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->position(), position);
    EXPECT_FALSE(quiz->showingResult());
    clock.advance(2min);

    answerCorrectlyFromKeyboard(*quiz);
    submitAndConfirm(*quiz);
    EXPECT_TRUE(quiz->passed());
    EXPECT_TRUE(quiz->nextAllowed());
    EXPECT_EQ(quiz->percentText(), QStringLiteral("100%"));
    ASSERT_NE(find(QStringLiteral("resultBanner")), nullptr);
    // The result is said, and the keyboard goes on from inside it (the way on, after a pass).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QObject* said = find(QStringLiteral("outcomeAnnouncement"));
            return said && said->property("message").toString() == quiz->resultSummary();
        },
        kStateWaitMs));
    EXPECT_TRUE(quiz->resultSummary().startsWith(quiz->bannerText())) << quiz->resultSummary().toStdString();
    EXPECT_TRUE(quiz->resultSummary().contains(QStringLiteral("100%")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->activeFocusItem() &&
                                             window->activeFocusItem()->objectName() == QLatin1String("quizNext"); },
                                kStateWaitMs));
    QQuickItem* locked = item(QStringLiteral("nextLocked"));
    EXPECT_TRUE(locked == nullptr || !locked->isVisible()) << "a pass leaves nothing locked";
    const QString quizId = quiz->quizId();
    // The module's contents beside the result follow the pass at once, as the module's page will.
    const int percentAfterPass = static_cast<int>(computeCoursePercent({}, course(), {quizId.toStdString()}));
    QObject* contents = find(QStringLiteral("courseToc"));
    ASSERT_NE(contents, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents->property("percent").toInt() == percentAfterPass; }, 30000))
        << contents->property("percent").toInt() << " instead of " << percentAfterPass;

    goOnToTheNextItem(position);

    const std::vector<Attempt> attempts = repo().listAttemptsForQuiz(learner.id, quizId.toStdString());
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].percentage, 100);
    EXPECT_EQ(attempts[0].durationSec, 120);
    EXPECT_FALSE(attempts[0].synced);
    const std::vector<Progress> progress = repo().listProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].courseId, kCourse.toStdString());
    EXPECT_EQ(progress[0].percentComplete, computeCoursePercent({}, course(), {quizId.toStdString()}));
    EXPECT_GT(app().sync()->pending(), 0);

    // Back on the module's page: its resources, and a document kept for offline reading.
    backToTheModule();
    CourseResourcesViewModel* resources = resources_steps::openResourcesFromCoursePage(window);
    ASSERT_NE(resources, nullptr);
    resources_steps::downloadFromKeyboard(window, QStringLiteral("res-guide"));
    QQuickItem* badge = resources_steps::waitAvailableOffline(window, QStringLiteral("res-guide"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("label").toString(),
              InterfaceStrings::text(QStringLiteral("fr"), QStringLiteral("resources.available")));
    const std::vector<LocalResource> stored = repo().listResources(kCourse.toStdString());
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0].localPath);
    QFile file(QString::fromStdString(*stored[0].localPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), guideBytes);
}

} // namespace
} // namespace quillora::testing
