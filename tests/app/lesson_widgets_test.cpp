// The lesson page's parts: the read-aloud button over a fake engine, the contents panel over a
// real database, and what the rich HTML view does with links and video cards.

#include "app/screen_services_fixture.h"
#include "app/speech_engine.h"
#include "data/placement_store.h"
#include "screens/course/course_toc_model.h"
#include "screens/lesson/rich_html_document.h"
#include "screens/lesson/tts_button_model.h"
#include "support/course_builder.h"
#include "list_model_checks.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

using testing::makeCourse;
using testing::makeLesson;
using testing::makeQuiz;
using testing::QuizKind;
using testing::TestServices;

using testing::FakeSpeechEngine;

// The services are declared before the engine reference, whose initializer dereferences them. The
// button sits in a unique_ptr so that a test can destroy it early and still read the fake engine's
// counters, which live in the services.
struct ReadAloud {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    FakeSpeechEngine& engine = services->speechEngine;
    std::unique_ptr<TtsButtonModel> button = std::make_unique<TtsButtonModel>();

    ReadAloud()
    {
        // Canadian French comes before French of France, and Daniel before Samantha, so a choice
        // that merely took the first voice of the language would fail the automatic cases.
        engine.offered = {{"Amélie", "fr-CA", ""}, {"Thomas", "fr-FR", ""}, {"Daniel", "en-GB", ""},
                          {"Samantha", "en-US", "enhanced"}};
        button->setServices(services);
        // The blanks at both ends are there for the trimming check; the text expected at the
        // engine has neither.
        button->setText(QStringLiteral("  Leçon. Texte  "));
    }
};

// Runs the button once per stored preference and compares everything the engine was asked to say.
// A stored voice id has the form name|language, and it counts only when both parts are there and
// its language suits the one being read; otherwise the button chooses by itself.
TEST(ReadAloudButton, SpeaksTheTrimmedTextWithTheChosenVoiceAndRate)
{
    struct Case {
        const char* name;
        const char* lang;
        std::optional<std::string> stored;
        Voice expected;
    };
    const Case cases[] = {
        {"automatic: the best French voice", "fr", std::nullopt, {"Thomas", "fr-FR", ""}},
        {"the stored voice of the language", "fr", "Amélie|fr-CA", {"Amélie", "fr-CA", ""}},
        {"a French voice stored, English interface", "en", "Amélie|fr-CA", {"Samantha", "en-US", "enhanced"}},
        {"a stored id without separator is automatic", "fr", "Amélie", {"Thomas", "fr-FR", ""}},
        {"a stored id starting with the separator is automatic", "fr", "|fr-FR", {"Thomas", "fr-FR", ""}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the list of spoken texts at one entry, whatever the
        // earlier cases did.
        ReadAloud r;
        // The preferences are replaced after the button has received its services and text, so the
        // button has to read them at setLang or later, not keep a copy from setServices.
        r.services->readAloud = {c.stored, 0.6};
        r.button->setLang(QString::fromLatin1(c.lang));
        r.button->toggle();
        ASSERT_EQ(r.engine.said.size(), 1u) << c.name;
        EXPECT_EQ(r.engine.said[0].voice, c.expected) << c.name;
        EXPECT_EQ(r.engine.said[0].text, QStringLiteral("Leçon. Texte")) << c.name;
        EXPECT_EQ(r.engine.said[0].lang, QString::fromLatin1(c.lang)) << c.name;
        // The distance from the normal 0.5 is doubled: (0.6 - 0.5) * 2 = 0.2. The comparison
        // allows a small error because 0.6 has no exact binary form.
        EXPECT_NEAR(r.engine.said[0].rate, 0.2, 1e-9) << c.name;
        EXPECT_EQ(r.engine.said[0].pitch, 0.0) << c.name;
        EXPECT_TRUE(r.button->speaking()) << c.name;
    }
    // The stored scale (0.35 to 0.7, normal 0.5) onto the engine's (-1 to 1, normal 0).
    EXPECT_EQ(TtsButtonModel::engineRate(0.5), 0.0);
    EXPECT_NEAR(TtsButtonModel::engineRate(0.35), -0.3, 1e-9);
    // Doubling the distance would give 9 here, so the result is held at the engine's upper end.
    EXPECT_EQ(TtsButtonModel::engineRate(5), 1.0);
}

// Follows one button through four ways of falling silent. The stop counter runs on through the
// whole test, so each expected number includes the stops before it.
TEST(ReadAloudButton, StopsWhenPressedWhenFinishedWhenTheTextChangesAndWhenRemoved)
{
    ReadAloud r;
    QSignalSpy messages(r.button.get(), &ScreenModel::snackBar);
    // The label is compared with its text key, since this fixture registers no wording for it.
    EXPECT_EQ(r.button->label(), QStringLiteral("lesson.readAloud"));
    r.button->toggle();
    EXPECT_EQ(r.button->label(), QStringLiteral("lesson.stopReading"));
    r.button->toggle();
    EXPECT_FALSE(r.button->speaking());
    EXPECT_EQ(r.engine.stops, 1);

    r.button->toggle();
    // The engine reports the end by itself. The button must go back to idle without stopping it
    // again, which the total of 2 after the next step confirms.
    r.engine.report(SpeechEngine::State::Ready); // read to the end
    EXPECT_FALSE(r.button->speaking());

    r.button->toggle();
    // The old text must not go on being read under a new lesson, so replacing it while speaking
    // stops the engine.
    r.button->setText(QStringLiteral("Leçon suivante"));
    EXPECT_FALSE(r.button->speaking());
    EXPECT_EQ(r.engine.stops, 2);

    r.button->toggle();
    // Destroying the button in mid-speech has to stop the engine, because the engine belongs to
    // the services and outlives the button.
    r.button.reset();
    EXPECT_EQ(r.engine.stops, 3);
    // None of these endings is an error, so the learner gets no message.
    EXPECT_EQ(messages.count(), 0);
}

// Separates having nothing to read, where the engine is not called, from being unable to read,
// where the learner is told once and the button returns to idle.
TEST(ReadAloudButton, BlankTextDoesNothingAndAMissingOrFailingEngineSaysSo)
{
    ReadAloud blank;
    blank.button->setText(QStringLiteral("   "));
    blank.button->toggle();
    EXPECT_TRUE(blank.engine.said.empty());
    EXPECT_FALSE(blank.button->speaking());

    // Variant 0 has no engine, variant 1 has one that does not work, and variant 2 has one that
    // fails after the start.
    for (int variant = 0; variant < 3; ++variant) {
        ReadAloud r;
        QSignalSpy messages(r.button.get(), &ScreenModel::snackBar);
        if (variant == 0)
            r.services->speechAvailable = false; // no engine on this computer
        if (variant == 1)
            r.engine.working = false;
        r.button->toggle();
        // The error arrives after toggle has returned, so the button must also handle a failure
        // that comes later as a state report.
        if (variant == 2)
            r.engine.report(SpeechEngine::State::Error);
        EXPECT_FALSE(r.button->speaking()) << variant;
        // Exactly one message per failure; the assertion also guards the indexing below.
        ASSERT_EQ(messages.count(), 1) << variant;
        EXPECT_EQ(messages[0][0].toString(), QStringLiteral("lesson.ttsUnavailable")) << variant;
    }
}

// Items in order: l1 | l2 q1 (A) | l3 q2 (B) | final. q1 gates B, q2 gates nothing after it.
Course tocCourse(bool sequential)
{
    return makeCourse("c1", {makeLesson("l1"), makeLesson("l2", "A"), makeLesson("l3", "B")},
                      {makeQuiz("q1", "A"), makeQuiz("q2", "B"), makeQuiz("final", "Fin", QuizKind::finalExam)},
                      sequential);
}

// A contents panel over its own database. The helpers write straight to the repository, and the
// model shows such changes when it next loads. Two numberings meet here: items count lessons and
// quizzes (l1 is 0, l2 is 1, q1 is 2), while rows also count section headings, so l2 is row 2 and
// q1 row 3.
struct ContentsPanel {
    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    CourseTocModel model;

    explicit ContentsPanel(bool sequential = true, QString learnerId = QStringLiteral("learner-1"))
    {
        // The checkers go on before the first setter, so the row changes that the setters cause
        // are checked too.
        testing::checkListModels(&model);
        services->repo.upsertCourses({tocCourse(sequential)});
        model.setServices(services);
        model.setCourseId(QStringLiteral("c1"));
        model.setLearnerId(learnerId);
        // An item index, so the current entry is l2.
        model.setCurrentIndex(1);
    }

    // The attempt belongs to learner-1 whatever learner the panel was built for; the test without
    // a learner relies on that.
    void pass(const std::string& quizId)
    {
        Attempt attempt;
        attempt.id = "a-" + quizId;
        attempt.learnerId = "learner-1";
        attempt.quizId = quizId;
        attempt.percentage = 80;
        services->repo.saveAttempt(attempt);
    }
    // The record id is made from the learner, so two learners give two separate records of the
    // same course, which the model then has to merge.
    void complete(const std::string& learnerId, std::vector<std::string> lessons)
    {
        Progress progress;
        progress.id = "p-" + learnerId;
        progress.learnerId = learnerId;
        progress.courseId = "c1";
        progress.completedLessonIds = std::move(lessons);
        services->repo.saveProgress(progress);
    }
    // "title:flags" per row: S section, L locked, C current, D done.
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        // Flags are added in the fixed order S, L, C, D, so a row that is both current and done
        // reads CD.
        for (int i = 0; i < model.entries()->count(); ++i) {
            const auto row = model.entries()->row<CourseTocRow>(i);
            std::string flags;
            if (row.isSection)
                flags += 'S';
            if (row.locked)
                flags += 'L';
            if (row.current)
                flags += 'C';
            if (row.done)
                flags += 'D';
            out.push_back(row.title.toStdString() + ":" + flags);
        }
        return out;
    }
};

// The lesson completed under another learner id counts as done too. Section B stays locked until
// q1 is passed, whereas an unfinished lesson does not lock the quiz of its own section: q2 opens
// together with l3.
TEST(ContentsPanel, MergesProgressRecordsAndLocksBySectionRulesOnly)
{
    ContentsPanel panel;
    panel.complete("learner-1", {"l1"});
    panel.complete("other-device-learner", {"l2"});
    panel.model.load();
    EXPECT_EQ(panel.rows(), (std::vector<std::string>{"l1:D", "A:S", "l2:CD", "q1:", "B:S", "l3:L", "q2:L",
                                                      "Fin:S", "final:L"}));
    // Two of the six items are done, l1 and l2: 2 / 6 gives 33. Section headings are not counted.
    EXPECT_EQ(panel.model.percent(), 33);
    EXPECT_EQ(panel.model.courseTitle(), QStringLiteral("Module c1"));
    EXPECT_EQ(panel.model.entries()->row<CourseTocRow>(5).accessibleName, QStringLiteral("l3 — unlock.locked"));
    // Item 1 is at row 2 because the heading of section A takes row 1.
    EXPECT_EQ(panel.model.currentRow(), 2);

    QSignalSpy selected(&panel.model, &CourseTocModel::selected);
    // select takes item indexes: 4 is q2, in the locked section, and must give no signal; 1 is l2.
    panel.model.select(4); // locked
    panel.model.select(1); // the current one still asks
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 1);

    // Passing q1 shows at the next move, which reloads.
    panel.pass("q1");
    // The attempt is stored but the model has not reloaded, so q1 is not yet marked done.
    EXPECT_EQ(panel.rows()[3], "q1:");
    // Item 2 is q1 itself, which therefore becomes current and done in one step. The final exam
    // remains locked, as q1 opens section B alone.
    panel.model.setCurrentIndex(2);
    EXPECT_EQ(panel.rows(), (std::vector<std::string>{"l1:D", "A:S", "l2:D", "q1:CD", "B:S", "l3:", "q2:",
                                                      "Fin:S", "final:L"}));
}

// Three situations that change the locks: advice that replaces a passed quiz, a course without a
// fixed order, and a panel without a learner.
TEST(ContentsPanel, HeadStartNonSequentialModulesAndNoLearner)
{
    ContentsPanel headStart;
    // The advice goes into the same repository that the model reads, and has to be there before
    // the load.
    PlacementStore(headStart.services->repo).adoptServerAdvice({{{"c1", "Module", "passage-c2"}}, ""});
    headStart.model.load();
    EXPECT_EQ(headStart.rows()[5], "l3:") << "a head start of 2 opens section B";

    ContentsPanel open(false);
    open.model.load();
    // Without sequential order even the final exam is open, so no row may carry the L flag.
    for (const std::string& row : open.rows())
        EXPECT_EQ(row.find('L'), std::string::npos) << row;

    ContentsPanel anonymous(true, QString());
    // This stores a passing attempt for learner-1, which the panel with an empty learner id must
    // not take as its own.
    anonymous.pass("q1");
    anonymous.model.load();
    EXPECT_EQ(anonymous.rows()[3], "q1:") << "without a learner no quiz counts as passed";
    EXPECT_EQ(anonymous.rows()[5], "l3:L");
}

// Drives the document with a fake opener, which records the addresses and answers as a launcher
// would. The app scheme becomes an action signal, web links go to the opener, and other schemes
// are refused.
TEST(RichHtmlView, LinksAndVideoCards)
{
    RichHtmlDocument document;
    testing::checkListModels(&document);
    std::vector<QUrl> opened;
    bool launcherWorks = true;
    // launcherWorks is captured by reference, so changing it later makes the same opener report
    // failure.
    document.setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return launcherWorks;
    });
    QSignalSpy actions(&document, &RichHtmlDocument::action);
    QSignalSpy messages(&document, &RichHtmlDocument::snackBar);

    EXPECT_TRUE(document.activateLink(QStringLiteral("app://resources")));
    // In the first form "resources" is the host of the URL, in this one its path; both must give
    // the same action name.
    EXPECT_TRUE(document.activateLink(QStringLiteral("app:resources")));
    EXPECT_TRUE(document.activateLink(QStringLiteral("https://example.org/a")));
    EXPECT_FALSE(document.activateLink(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(document.activateLink(QStringLiteral("file:///etc/passwd")));
    ASSERT_EQ(actions.count(), 2);
    EXPECT_EQ(actions[0][0].toString(), QStringLiteral("resources"));
    EXPECT_EQ(actions[1][0].toString(), QStringLiteral("resources"));
    // One entry shows that the app links and the two refused ones never reached the opener.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/a")));

    document.openVideo(QStringLiteral("https://www.youtube.com/embed/dQw4w9WgXcQ"));
    // An embed address is meant for a frame, so the video's ordinary page is opened instead.
    EXPECT_EQ(opened.back(), QUrl(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ")));
    launcherWorks = false;
    document.openVideo(QStringLiteral("https://player.vimeo.com/video/42"));
    EXPECT_EQ(opened.back(), QUrl(QStringLiteral("https://vimeo.com/42")));
    document.openVideo(QStringLiteral("videos/intro.mp4")); // no page to open
    ASSERT_EQ(messages.count(), 2);
    // The message carries the address as it was given, not the rewritten page address.
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("https://player.vimeo.com/video/42"));
    EXPECT_EQ(messages[1][0].toString(), QStringLiteral("videos/intro.mp4"));

    document.setHtml(QStringLiteral("<p>Un</p><iframe src='https://www.youtube.com/embed/dQw4w9WgXcQ'></iframe>"));
    // The iframe is split from the paragraph into a block of its own: text at row 0, video card at
    // row 1.
    ASSERT_EQ(document.blocks()->count(), 2);
    const auto card = document.blocks()->row<HtmlBlockRow>(1);
    EXPECT_EQ(card.kind, HtmlBlocks::Kind::Video);
    EXPECT_EQ(card.host, QStringLiteral("www.youtube.com"));
    EXPECT_TRUE(document.blocks()->row<HtmlBlockRow>(0).html.startsWith(QStringLiteral("<style>")));

    document.setHtml(QStringLiteral("<p>Deux</p>")); // another text: the blocks change in place
    // Going from two blocks to one also makes the attached checkers verify the row removal
    // signals.
    ASSERT_EQ(document.blocks()->count(), 1);
    EXPECT_EQ(document.blocks()->row<HtmlBlockRow>(0).kind, HtmlBlocks::Kind::Text);
}

} // namespace
} // namespace quillora
