/*
 * Follows a placement test from its questions to the advice kept on the device: scoring, reading
 * the sections from the asset, the JSON form of the advice, and the store that saves it. The
 * helpers section() and answers() build matching ids from a shared prefix, so a score can be set
 * by number. The store tests work on the fixture's database and check two records of each test:
 * the advice under the setting "placement_advice" and the queued submissions holding the raw
 * answers.
 */
#include "data/placement_store.h"
#include "logic/placement.h"
#include "models/json_read.h"
#include "support/repository_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quillora {
namespace {

using quillora::testing::RepositoryTest;

// Five questions q<prefix>1..5 whose right option is "a".
PlacementSectionData section(const std::string& courseId, const std::string& prefix, int questions = 5)
{
    PlacementSectionData s{courseId, "Module " + courseId, {}};
    // Ids count from 1, as in answers(): the prefix "a" gives "a1" to "a5". Both helpers need the
    // same prefix for the answers to reach the questions.
    for (int i = 1; i <= questions; ++i)
        s.questions.push_back({prefix + std::to_string(i), "?", {{"a", "A"}, {"b", "B"}}, "a"});
    return s;
}

// The first `right` questions answered "a", the rest "b".
PlacementAnswers answers(const std::string& prefix, int right, int total = 5)
{
    PlacementAnswers a;
    for (int i = 1; i <= total; ++i)
        a[prefix + std::to_string(i)] = i <= right ? "a" : "b";
    return a;
}

// Up to 2 right answers give "socle", 3 or 4 give "passage-c2", and 5 give "passage-c5". The rows
// with seven questions show that the share does not matter: 5 of 7 is enough for the top result,
// although 5 of 5 is needed in the shorter test.
TEST(Placement, RecommendationFollowsAbsoluteCountsOfRightAnswers)
{
    struct Case {
        int questions, right;
        const char* recommendation;
    };
    for (const Case& c : {Case{5, 0, "socle"},
                          {5, 2, "socle"},
                          {5, 3, "passage-c2"},
                          {5, 4, "passage-c2"},
                          {5, 5, "passage-c5"},
                          {7, 5, "passage-c5"},
                          {7, 4, "passage-c2"}}) {
        const PlacementSectionData s = section("c", "q", c.questions);
        EXPECT_EQ(recommendationFor(s.score(answers("q", c.right, c.questions))), c.recommendation)
            << c.right << " of " << c.questions;
    }
    // Unanswered questions count as not right, so an empty answer map scores 0.
    EXPECT_EQ(recommendationFor(section("c", "q").score({})), "socle");
    EXPECT_EQ(recommendationTextKey("passage-c2"), "placement.recoC2");
    EXPECT_EQ(recommendationTextKey("passage-c5"), "placement.recoC5");
    // An unknown recommendation gets the text of the lowest level.
    EXPECT_EQ(recommendationTextKey("anything"), "placement.recoSocle");
}

TEST(Placement, QuestionWithoutCorrectOptionIsNeverRight)
{
    PlacementSectionData s = section("c", "q", 1);
    // The answer below is empty too, so a bare comparison of the two ids would call it right.
    s.questions[0].correctOptionId = "";
    EXPECT_EQ(s.score({{"q1", ""}}), 0u);
}

TEST(Placement, ReadsTheAssetAndItsTextForms)
{
    // Beyond the bilingual form, this sample has a text in English only, texts given as plain
    // strings, a question without options or right answer, and two sections without questions, one
    // of which repeats "c1".
    const std::string asset = R"({"sections":[
      {"courseId":"c1","title":{"fr":"Bases","en":"Basics"},"questions":[
        {"id":"q1","prompt":{"en":"Only English"},"options":[{"id":"a","label":"Oui"}],"correctOptionId":"a"},
        {"id":"q2","prompt":"Texte"}]},
      {"courseId":"c2","title":{"de":"x"}},
      {"courseId":"c1","title":"Doublon"}]})";
    // The loader also checks the path it is asked for, so a changed asset location fails here.
    const AssetLoader load = [&](const std::string& name) {
        EXPECT_EQ(name, "assets/seed/placement.json");
        return asset;
    };
    // Sections without questions are no tests: nothing in them could be answered.
    const auto sections = loadPlacementSections(load);
    ASSERT_EQ(sections.size(), 1u);
    // Each text in the interface language, the other one when the file gives only that one.
    const struct {
        const PlacementText& text;
        const char* fr;
        const char* en;
    } texts[] = {
        {sections[0].title, "Bases", "Basics"},
        {sections[0].questions[0].prompt, "Only English", "Only English"},
        {sections[0].questions[0].options[0].label, "Oui", "Oui"},
        {sections[0].questions[1].prompt, "Texte", "Texte"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(t.text.in("fr"), t.fr);
        EXPECT_EQ(t.text.in("en"), t.en);
        // Any language other than the two known ones reads as French.
        EXPECT_EQ(t.text.in("de"), t.fr);
    }
    EXPECT_EQ(sections[0].questions[1].correctOptionId, "");
    EXPECT_TRUE(sections[0].questions[1].options.empty());
    // "c2" is in the file but has no questions, so it is treated like "c9", which is not there at
    // all.
    EXPECT_FALSE(loadPlacementSection(load, "c2"));

    EXPECT_EQ(loadPlacementSection(load, "c1")->title.in("fr"), "Bases"); // the first section of the module
    EXPECT_FALSE(loadPlacementSection(load, "c9"));
}

TEST(Placement, MissingOrMalformedAssetMeansNoTest)
{
    // In order: text that is not JSON, "sections" as an object, a section without a course id, a
    // question without an id, and an array at the top level. Each must read as no test instead of
    // throwing.
    const char* broken[] = {"not json", R"({"sections":{}})", R"({"sections":[{"title":"no course id"}]})",
                            R"({"sections":[{"courseId":"c","questions":[{"prompt":"no id"}]}]})", "[]"};
    for (const char* text : broken) {
        const AssetLoader load = [&](const std::string&) { return std::string(text); };
        EXPECT_TRUE(loadPlacementSections(load).empty()) << text;
        EXPECT_FALSE(loadPlacementSection(load, "c")) << text;
    }
    // A loader that throws must have the same outcome: the exception stays inside
    // loadPlacementSections.
    const AssetLoader missing = [](const std::string& name) -> std::string {
        throw std::runtime_error("missing " + name);
    };
    EXPECT_TRUE(loadPlacementSections(missing).empty());
    EXPECT_TRUE(loadPlacementSections([](const std::string&) { return std::string("{}"); }).empty());
}

TEST(Placement, ShippedTestReadsThroughTheLoader)
{
    // A file that cannot be opened gives an empty string, which reads as no sections and stops the
    // test at the count below.
    const AssetLoader fromSourceTree = [](const std::string& name) {
        std::ifstream in(std::string(QUILLORA_SOURCE_DIR) + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto sections = loadPlacementSections(fromSourceTree);
    ASSERT_EQ(sections.size(), 5u);
    for (const PlacementSectionData& s : sections) {
        // Answers each question with its own right option. As a question without one never counts
        // and the top result takes five right answers, this also shows that each shipped section
        // has at least five questions that can be answered.
        PlacementAnswers allRight;
        for (const PlacementQuestionData& q : s.questions)
            allRight[q.id] = q.correctOptionId;
        EXPECT_EQ(recommendationFor(s.score(allRight)), "passage-c5") << s.courseId;
        // in() falls back to the other language, so these checks only show that there is some
        // text; the comparison of en with fr further down shows that both are given.
        for (const char* lang : {"fr", "en"}) {
            EXPECT_FALSE(s.title.in(lang).empty()) << s.courseId;
            for (const PlacementQuestionData& q : s.questions)
                EXPECT_FALSE(q.prompt.in(lang).empty()) << q.id;
        }
        // The shipped file is bilingual: an English reader never meets a French question.
        for (const PlacementQuestionData& q : s.questions)
            EXPECT_NE(q.prompt.en, q.prompt.fr) << q.id;
    }
}

TEST(Placement, AdviceJsonKeepsItsMemberOrderAndReadsTitlesLeniently)
{
    // The expected value is compared as text, so the order of members counts as well as their
    // content.
    const PlacementAdvice advice{{{"c1", {"Bases", "Basics"}, "socle"}}, "2024-05-17T09:00:00.000Z"};
    EXPECT_EQ(advice.toJson().dump(),
              R"({"submittedAt":"2024-05-17T09:00:00.000Z","modules":[{"courseId":"c1",)"
              R"("sectionTitle":{"fr":"Bases","en":"Basics"},"recommendation":"socle"}]})");
    EXPECT_EQ(PlacementAdvice::fromJson(advice.toJson()), advice);

    // A title may come as a plain string or in one language only. The missing language is filled
    // in while reading, so writing "English only" back gives both members.
    const PlacementAdvice fromServer = PlacementAdvice::fromJson(Json::parse(
        R"({"modules":[{"courseId":"a","sectionTitle":"Plain","recommendation":"socle"},
                       {"courseId":"b","sectionTitle":{"en":"English only"},"recommendation":"passage-c2"}]})"));
    EXPECT_EQ(fromServer.submittedAt, "");
    EXPECT_EQ(fromServer.modules[0].sectionTitle, PlacementText("Plain"));
    EXPECT_EQ(fromServer.modules[1].sectionTitle.in("fr"), "English only");
    EXPECT_EQ(fromServer.modules[1].sectionTitle.toJson(), Json::parse(R"({"fr":"English only","en":"English only"})"));
    EXPECT_TRUE(PlacementAdvice::fromJson(Json::object()).modules.empty());
    // Leniency ends here: a module that has only its course id is an error.
    EXPECT_THROW(PlacementAdvice::fromJson(Json::parse(R"({"modules":[{"courseId":"a"}]})")), DecodeError);
}

using PlacementStoreTest = RepositoryTest;

// Counts the rows of a course whether or not they have been sent, unlike
// pendingPlacementSubmissions(), which stops listing a row once it is marked synced.
std::int64_t submissionCount(sqlite::Connection& db, const std::string& courseId)
{
    auto st = db.prepare("SELECT COUNT(*) FROM placement_submissions WHERE course_id = ?");
    st.bind(1, courseId);
    return st.step() ? st.integer(0) : -1;
}

TEST_F(PlacementStoreTest, ModuleTestStoresAdviceAndQueuesItsAnswers)
{
    PlacementStore store(repo, clock);
    EXPECT_TRUE(store.localAdvice().empty());
    EXPECT_FALSE(store.adviceFor("c1"));

    const PlacementModuleAdvice advice = store.submit(answers("a", 3), "learner-1", section("c1", "a"));
    // Three of five right gives "passage-c2", and submit() returns the same advice that it stores.
    EXPECT_EQ(advice, (PlacementModuleAdvice{"c1", "Module c1", "passage-c2"}));
    EXPECT_EQ(store.adviceFor("c1"), advice);
    EXPECT_EQ(PlacementAdvice::fromJson(Json::parse(*repo.getSetting("placement_advice"))).submittedAt,
              "2024-05-17T09:00:00.000Z");

    // The queue holds the learner's raw answers, not the recommendation drawn from them.
    const auto pending = repo.pendingPlacementSubmissions();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].courseId, "c1");
    EXPECT_EQ(pending[0].learnerId, "learner-1");
    EXPECT_EQ(pending[0].answers, answers("a", 3));

    // A second test of the same module replaces its advice in place and its submission row.
    store.submit(answers("b", 0), "learner-1", section("c2", "b"));
    // Taking "c1" again after "c2" must keep "c1" in first place with its new result, and leave
    // one submission row instead of two.
    store.submit(answers("a", 5), "learner-1", section("c1", "a"));
    const auto all = store.localAdvice();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], (PlacementModuleAdvice{"c1", "Module c1", "passage-c5"}));
    EXPECT_EQ(all[1].courseId, "c2");
    EXPECT_EQ(submissionCount(db, "c1"), 1);
}

TEST_F(PlacementStoreTest, GlobalTestKeepsEarlierModuleResults)
{
    PlacementStore store(repo, clock);
    // "c2" gets 5 of 5 here and 0 of 5 in the global test below, so the two outcomes cannot be
    // confused. Marking it as sent takes it off the queue, which lets the later check notice if
    // the global test queued it again.
    store.submit(answers("b", 5), "learner-1", section("c2", "b"));
    repo.markPlacementSubmissionSynced("c2");

    PlacementAnswers global = answers("a", 3);
    // merge() moves entries across and skips keys already present; the prefixes differ, so none is
    // left behind. The global map then holds 15 answers, with 3, 0 and 1 right.
    global.merge(answers("b", 0));
    global.merge(answers("c", 1));
    const auto result =
        store.submitGlobal(global, "learner-1", {section("c1", "a"), section("c2", "b"), section("c3", "c")});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].recommendation, "passage-c2");
    EXPECT_EQ(result[1].recommendation, "passage-c5"); // the earlier module result stands
    EXPECT_EQ(result[2].recommendation, "socle");

    std::vector<std::string> pendingCourses;
    for (const auto& p : repo.pendingPlacementSubmissions()) {
        pendingCourses.push_back(p.courseId);
        EXPECT_EQ(p.answers, global); // each queued row holds the whole global answer map
    }
    // Sorted because the order of the queue is not what is being tested.
    std::sort(pendingCourses.begin(), pendingCourses.end());
    EXPECT_EQ(pendingCourses, (std::vector<std::string>{"c1", "c3"}));

    std::vector<std::string> order;
    for (const auto& m : store.localAdvice())
        order.push_back(m.courseId);
    // "c2" keeps the place it had from its own test, and the new modules follow in section order.
    EXPECT_EQ(order, (std::vector<std::string>{"c2", "c1", "c3"}));
    EXPECT_TRUE(store.hasTakenGlobal({"c1", "c2", "c3"}));
    // One course without advice is enough to answer no, and so is an empty list of courses, which
    // would otherwise hold trivially.
    EXPECT_FALSE(store.hasTakenGlobal({"c1", "c4"}));
    EXPECT_FALSE(store.hasTakenGlobal({}));
}

TEST_F(PlacementStoreTest, UnreadableAdviceReadsAsNoneAndIsOverwritten)
{
    PlacementStore store(repo, clock);
    // An empty value, broken JSON, a course id of the wrong type and an array at the top level
    // must all read as no advice.
    for (const char* stored : {"", "{broken", R"({"modules":[{"courseId":1}]})", "[]"}) {
        repo.setSetting("placement_advice", stored);
        EXPECT_TRUE(store.localAdvice().empty()) << stored;
    }
    // Duplicated course ids: the first position, the last value.
    repo.setSetting("placement_advice",
                    R"({"modules":[{"courseId":"a","sectionTitle":"A","recommendation":"socle"},)"
                    R"({"courseId":"b","sectionTitle":"B","recommendation":"socle"},)"
                    R"({"courseId":"a","sectionTitle":"A2","recommendation":"passage-c5"}]})");
    const auto advice = store.localAdvice();
    ASSERT_EQ(advice.size(), 2u);
    // The second "a" supplies title and recommendation but takes the place of the first, so "b"
    // stays second.
    EXPECT_EQ(advice[0], (PlacementModuleAdvice{"a", "A2", "passage-c5"}));

    // Unreadable advice must not block a new test: the store starts afresh and holds just the new
    // module.
    repo.setSetting("placement_advice", "{broken");
    store.submit(answers("a", 0), "l", section("c1", "a"));
    EXPECT_EQ(store.localAdvice().size(), 1u);
}

TEST_F(PlacementStoreTest, AdoptingServerAdviceReplacesAllButNeverWithNothing)
{
    PlacementStore store(repo, clock);
    store.submit(answers("a", 0), "l", section("c1", "a"));
    // A server answer without modules is ignored, so the advice for "c1" stays.
    store.adoptServerAdvice(PlacementAdvice{{}, "2024-01-01T00:00:00.000Z"});
    EXPECT_TRUE(store.adviceFor("c1"));

    store.adoptServerAdvice(
        PlacementAdvice{{{"c9", "Serveur", "passage-c2"}}, "2024-01-01T00:00:00.000Z"});
    // Adopting replaces the whole list: advice for a module the server does not name is gone.
    EXPECT_FALSE(store.adviceFor("c1"));
    EXPECT_EQ(store.adviceFor("c9")->recommendation, "passage-c2");
    EXPECT_EQ(repo.pendingPlacementSubmissions().size(), 1u); // submissions untouched
}

TEST_F(PlacementStoreTest, GlobalPlacementDoneFromTheFlagOrAdviceForEveryCourse)
{
    const Learner l = learner("l");
    EXPECT_FALSE(globalPlacementDoneOnDevice(repo, &l)); // no courses: advice alone never counts

    repo.upsertCourses({course("c1"), course("c2")});
    PlacementStore store(repo, clock);
    store.submit(answers("a", 0), "l", section("c1", "a"));
    // Only one of the two courses has advice so far; the answer turns to yes once "c2" has been
    // tested as well.
    EXPECT_FALSE(globalPlacementDoneOnDevice(repo, &l));
    store.submit(answers("b", 0), "l", section("c2", "b"));
    EXPECT_TRUE(globalPlacementDoneOnDevice(repo, &l));
    // Without a learner the answer is no, even though the advice covers every course.
    EXPECT_FALSE(globalPlacementDoneOnDevice(repo, nullptr));

    // Clearing the advice first shows that the flag set below is enough by itself.
    repo.setSetting("placement_advice", "");
    EXPECT_FALSE(globalPlacementDoneOnDevice(repo, &l));
    repo.setSetting("placement_global_done", "true");
    EXPECT_TRUE(globalPlacementDoneOnDevice(repo, &l));
}

} // namespace
} // namespace quillora
