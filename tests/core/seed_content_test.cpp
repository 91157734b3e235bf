// Checks the content shipped in assets/seed: it must decode through the application's own readers,
// seed a new profile, and keep the programme's structure (five modules, gated sections, one final
// exam each, answerable questions, both languages, lesson HTML the lesson view can render).

#include "data/seed_loader.h"
#include "logic/course_structure.h"
#include "logic/section_unlock.h"
#include "models/course.h"
#include "models/reference.h"

#include "support/html_scan.h"
#include "support/repository_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace quillora;
using quillora::testing::RepositoryTest;
using quillora::testing::scanHtml;

namespace {

// Has the shape SeedLoader expects of its asset reader, so the seeding test and the direct JSON
// checks read the same files. The path starts from the source directory fixed at build time, not
// from the working directory.
std::string readShippedAsset(const std::string& name)
{
    // Binary mode keeps the bytes as stored, with no newline translation on platforms that do it.
    std::ifstream in(std::string(QUILLORA_SOURCE_DIR) + "/" + name, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing asset " + name);
    // Copies the whole stream buffer in one go; an empty file gives an empty string, which then
    // fails in the JSON parser rather than here.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json shippedJson(const std::string& name)
{
    return Json::parse(readShippedAsset(name));
}

std::vector<Course> shippedCourses()
{
    // The parsed document needs a name: at() returns a reference into it, and looping directly
    // over shippedJson(...).at("courses") could leave that reference pointing into a destroyed
    // temporary.
    const Json asset = shippedJson(kCoursesSeedAsset);
    std::vector<Course> courses;
    for (const Json& c : asset.at("courses"))
        courses.push_back(Course::fromJson(c));
    return courses;
}

void expectBothLanguages(const LocalizedText& text, const std::string& where)
{
    // EXPECT rather than ASSERT, so that a text missing in both languages is reported for both in
    // one run.
    EXPECT_FALSE(text.fr.empty()) << where << ": French text missing";
    EXPECT_FALSE(text.en.empty()) << where << ": English text missing";
}

// Section labels in authoring order, keyed by their French text as the item grouping does.
std::vector<std::string> sectionKeys(const Course& course)
{
    // Only neighbouring repeats collapse, and lessons without a section are skipped. Lessons
    // labelled A, A, none, A, B give A, B, but A, B, A gives three keys, so a section split in two
    // shows up as an extra, wrongly numbered entry in the module test.
    std::vector<std::string> keys;
    for (const Lesson& lesson : course.lessons)
        if (lesson.section && (keys.empty() || keys.back() != lesson.section->fr))
            keys.push_back(lesson.section->fr);
    return keys;
}

} // namespace

using SeedContent = RepositoryTest;

TEST_F(SeedContent, ShippedAssetsSeedANewProfile)
{
    // The loader gets the file reader as a function, so the fixture's new repository is filled
    // from the shipped assets without the application's own asset access.
    SeedLoader(repo, readShippedAsset).seedIfEmpty();

    const auto regions = repo.listRegions();
    EXPECT_EQ(regions.size(), 10u);
    const auto administrations = repo.listAdministrations();
    EXPECT_GE(administrations.size(), 30u);
    std::set<std::string> groups;
    for (const auto& a : administrations) {
        // Stops the test before the group is dereferenced on the next line; reading an empty
        // optional would be undefined behaviour.
        ASSERT_TRUE(a.group.has_value()) << a.id;
        groups.insert(a.group->fr);
    }
    EXPECT_GE(groups.size(), 4u);

    // What the database gives back is exactly what the asset holds.
    EXPECT_EQ(*repo.listCourses(), shippedCourses());
}

TEST_F(SeedContent, ReferenceListsAreBilingualWithStableIds)
{
    const Json reference = shippedJson(kReferenceSeedAsset);
    // One set serves both lists. The "region:" and "administration:" prefixes keep them apart, so
    // an id may occur once in each list but not twice in the same one.
    std::set<std::string> ids;
    for (const Json& json : reference.at("regions")) {
        const Region region = Region::fromJson(json);
        expectBothLanguages(region.name, region.id);
        EXPECT_GE(region.version, 1);
        EXPECT_TRUE(ids.insert("region:" + region.id).second) << "duplicate " << region.id;
    }
    for (const Json& json : reference.at("administrations")) {
        const Administration administration = Administration::fromJson(json);
        expectBothLanguages(administration.name, administration.id);
        ASSERT_TRUE(administration.group.has_value());
        expectBothLanguages(*administration.group, administration.id + " group");
        EXPECT_GE(administration.version, 1);
        EXPECT_TRUE(ids.insert("administration:" + administration.id).second)
            << "duplicate " << administration.id;
    }
}

// A module is a series of numbered courses: the placement advice sends learners to "Course 1", or to
// the gateway tests after Course 2 and Course 5, so every module needs at least six of them.
TEST(SeedCourses, FiveModulesOfNumberedCoursesEachClosedByOneGatingQuiz)
{
    const auto courses = shippedCourses();
    ASSERT_EQ(courses.size(), 5u);
    for (std::size_t n = 0; n < courses.size(); ++n) {
        const Course& course = courses[n];
        SCOPED_TRACE(course.id);
        // The position in the asset fixes the suffix: the first course must end in "-m1" and the
        // fifth in "-m5", so reordering the modules fails here.
        const std::string suffix = "-m" + std::to_string(n + 1);
        // Guards the subtraction below: sizes are unsigned, so an id shorter than the suffix would
        // wrap to a huge start position and make substr throw.
        ASSERT_GT(course.id.size(), suffix.size());
        EXPECT_EQ(course.id.substr(course.id.size() - suffix.size()), suffix);
        EXPECT_TRUE(course.estimatedMinutes.has_value());
        ASSERT_TRUE(course.imageUrl.has_value());
        // rfind with start position 0 can match only at the beginning, so a result of 0 means
        // "starts with" and anything else is npos.
        EXPECT_EQ(course.imageUrl->rfind("data:image/svg+xml", 0), 0u);
        ASSERT_TRUE(course.certificateStatement.has_value());
        EXPECT_TRUE(course.sequentialUnlock);

        // The pointers refer to quizzes inside the courses vector, which is not modified while
        // they are in use.
        std::vector<const Quiz*> finals;
        std::map<std::string, int> gatingPerSection;
        for (const Quiz& quiz : course.quizzes) {
            // Final exams are set aside before the gating checks, so an exam that carries a
            // section label does not count as that section's quiz.
            if (isFinalExam(quiz)) {
                finals.push_back(&quiz);
                continue;
            }
            EXPECT_TRUE(quiz.gatesProgression) << quiz.id;
            EXPECT_GE(quiz.questions.size(), 4u) << quiz.id;
            EXPECT_LE(quiz.questions.size(), 6u) << quiz.id;
            ASSERT_TRUE(quiz.section.has_value()) << quiz.id;
            ++gatingPerSection[quiz.section->fr];
        }
        // Must be an ASSERT, because the checks below index finals[0].
        ASSERT_EQ(finals.size(), 1u);
        EXPECT_FALSE(finals[0]->revealAnswers);
        EXPECT_GE(finals[0]->questions.size(), 10u);
        EXPECT_LE(finals[0]->questions.size(), 12u);
        // Comparing with an optional makes a missing threshold fail as well, not just a different
        // number.
        EXPECT_EQ(finals[0]->passThreshold, std::optional<std::int64_t>(70));

        const auto sections = sectionKeys(course);
        EXPECT_GE(sections.size(), 6u);
        EXPECT_LE(sections.size(), 7u);
        for (std::size_t k = 0; k < sections.size(); ++k) {
            const std::string& key = sections[k];
            // French typography puts a no-break space before the colon.
            EXPECT_EQ(key.rfind("Cours " + std::to_string(k + 1) + "\u00a0: ", 0), 0u) << key;
            // Indexing the map with an absent key inserts 0, so a section whose label matches no
            // gating quiz fails this check. The lesson and quiz labels must therefore agree
            // exactly in French.
            EXPECT_EQ(gatingPerSection[key], 1) << key;
            const auto lessons =
                std::count_if(course.lessons.begin(), course.lessons.end(),
                              [&](const Lesson& l) { return l.section && l.section->fr == key; });
            EXPECT_GE(lessons, 1) << key;
            EXPECT_LE(lessons, 3) << key;
        }
        for (const Lesson& lesson : course.lessons)
            if (lesson.section) {
                // "Cours " is six characters long, so position 6 holds the course number: "Cours
                // 3" gives "3", and the English label must then start with "Course 3: ". One digit
                // is enough because a module has at most seven sections.
                const std::string number = lesson.section->fr.substr(6, 1);
                EXPECT_EQ(lesson.section->en.rfind("Course " + number + ": ", 0), 0u) << lesson.section->en;
            }
    }
}

// A head start from the placement test opens the first two or five gated courses; the rest of the
// module must still be earned, or "passage-c5" would open everything.
TEST(SeedCourses, HeadStartsLeaveLaterCoursesClosed)
{
    for (const Course& course : shippedCourses()) {
        SCOPED_TRACE(course.id);
        const auto items = buildCourseItems(course);
        const auto groups = groupItemsBySection(items);
        for (const int headStart : {0, 2, 5}) {
            SCOPED_TRACE(headStart);
            // No quiz is passed, so whatever opens comes from the head start or from being first.
            const SectionUnlock unlock = computeSectionUnlock(course, {}, headStart);
            int open = 0;
            int closed = 0;
            for (const TocGroup& group : groups) {
                // Lessons outside a section have no key to look up, and the dereference of
                // sectionKey further down relies on this skip.
                if (!group.section)
                    continue;
                // The quiz pointer is tested first because lesson items have none. Quizzes
                // required for the certificate are left out, so a section holding just the exam
                // does not count as gated.
                const bool gated = std::any_of(group.items.begin(), group.items.end(), [](const CourseItem& i) {
                    return i.quiz && !i.quiz->requiredForCertificate && i.quiz->gatesProgression;
                });
                // Ungated sections stay open without using up the head start, so counting them
                // would make the expected number of open sections wrong.
                if (!gated)
                    continue;
                const bool isOpen = unlock.unlockedSections.contains(*sectionKey(group.section));
                (isOpen ? open : closed) += 1;
            }
            // The first gated section is open even without a head start, hence 1 for 0, then 2 for
            // 2 and 5 for 5. In a module of six gated sections the last case leaves exactly one
            // closed.
            EXPECT_EQ(open, std::max(headStart, 1));
            EXPECT_GE(closed, 1);
            EXPECT_FALSE(unlock.finalUnlocked);
        }
    }
}

TEST(SeedCourses, EveryQuestionCanBeAnsweredCorrectly)
{
    for (const Course& course : shippedCourses()) {
        // Declared per course, so an id may not recur in another quiz of the same course, while
        // two courses may share one.
        std::set<std::string> questionIds;
        for (const Quiz& quiz : course.quizzes) {
            for (const Question& question : quiz.questions) {
                SCOPED_TRACE(question.id);
                EXPECT_TRUE(questionIds.insert(question.id).second) << "duplicate question id";
                EXPECT_GT(question.points, 0);
                std::set<std::string> optionIds;
                for (const auto& option : question.options)
                    EXPECT_TRUE(optionIds.insert(option.id).second) << "duplicate option id " << option.id;
                ASSERT_FALSE(question.correctOptionIds.empty());
                for (const auto& correct : question.correctOptionIds)
                    EXPECT_TRUE(optionIds.contains(correct)) << correct << " is not an option";
                if (!question.isMultiple()) {
                    EXPECT_EQ(question.correctOptionIds.size(), 1u);
                }
                // Strictly fewer correct options than options means at least one wrong choice:
                // three correct out of four passes, four out of four fails.
                EXPECT_LT(question.correctOptionIds.size(), question.options.size());
            }
        }
    }
}

TEST(SeedCourses, EveryTextExistsInBothLanguages)
{
    for (const Course& course : shippedCourses()) {
        expectBothLanguages(course.title, course.id);
        expectBothLanguages(course.description, course.id);
        expectBothLanguages(*course.certificateStatement, course.id);
        for (const Lesson& lesson : course.lessons) {
            expectBothLanguages(lesson.title, lesson.id);
            expectBothLanguages(lesson.body, lesson.id);
            if (lesson.section)
                expectBothLanguages(*lesson.section, lesson.id + " section");
        }
        for (const Quiz& quiz : course.quizzes) {
            expectBothLanguages(quiz.title, quiz.id);
            if (quiz.section)
                expectBothLanguages(*quiz.section, quiz.id + " section");
            for (const Question& question : quiz.questions) {
                expectBothLanguages(question.prompt, question.id);
                if (question.context)
                    expectBothLanguages(*question.context, question.id + " context");
                // The review card explains every answer it shows.
                ASSERT_TRUE(question.explanation.has_value()) << question.id;
                expectBothLanguages(*question.explanation, question.id + " explanation");
                for (const auto& option : question.options)
                    expectBothLanguages(option.label, option.id);
            }
        }
    }
}

TEST(SeedCourses, LessonHtmlParsesAndLinksLeadSomewhereUseful)
{
    const std::set<std::string> allowed{"h2",    "h3", "h4", "p",  "ul",     "ol",         "li",    "strong",
                                        "em",    "b",  "i",  "a",  "br",     "blockquote", "table", "thead",
                                        "tbody", "tr", "th", "td", "iframe", "code",       "small", "img"};
    int illustrated = 0;
    for (const Course& course : shippedCourses()) {
        for (const Lesson& lesson : course.lessons) {
            // Counts lessons, not pictures: a lesson with two images adds 1, and just the French
            // body is searched, so its translation does not count a second time.
            illustrated += lesson.body.fr.find("<img ") != std::string::npos ? 1 : 0;
            // Pointers avoid copying the two bodies and let the trace below tell the languages
            // apart by address.
            for (const std::string* body : {&lesson.body.fr, &lesson.body.en}) {
                SCOPED_TRACE(lesson.id + (body == &lesson.body.fr ? " fr" : " en"));
                const auto scan = scanHtml(*body);
                EXPECT_TRUE(scan.problems.empty()) << ::testing::PrintToString(scan.problems);
                for (const auto& element : scan.elements) {
                    EXPECT_TRUE(allowed.contains(element.name)) << "<" << element.name << ">";
                    if (element.name == "a") {
                        // A missing href becomes an empty string, which matches neither accepted
                        // form, so an anchor without a target fails.
                        const std::string href =
                            element.attributes.count("href") ? element.attributes.at("href") : "";
                        EXPECT_TRUE(href == "app://resources" || href.rfind("https://", 0) == 0) << href;
                    }
                    if (element.name == "img") {
                        // Illustrations travel inside the lesson, so they show offline, and each says in
                        // words what it shows for readers who cannot see it.
                        EXPECT_EQ(element.attributes.count("src") ? element.attributes.at("src").rfind("data:image/svg+xml", 0)
                                                                  : std::string::npos,
                                  0u);
                        const std::string alt = element.attributes.count("alt") ? element.attributes.at("alt") : "";
                        // Three spaces stand for at least four words, which rejects an empty text
                        // as well as a one-word label.
                        EXPECT_GE(std::count(alt.begin(), alt.end(), ' '), 3) << "illustration without a text alternative";
                    }
                    if (element.name == "iframe") {
                        const std::string src =
                            element.attributes.count("src") ? element.attributes.at("src") : "";
                        EXPECT_EQ(src.rfind("https://www.youtube.com/embed/", 0), 0u) << src;
                        // Exactly eleven characters, the length of a YouTube video id, must follow
                        // the prefix, so appended parameters such as "?start=30" fail.
                        EXPECT_EQ(src.size(), std::string("https://www.youtube.com/embed/").size() + 11)
                            << src;
                    }
                }
            }
        }
    }
    EXPECT_GE(illustrated, 10);
}

// Real data should exercise every form the content model accepts, so that the screens meet them
// before a server ever sends them.
TEST(SeedCourses, UseEveryFormOfTheContentModel)
{
    const auto courses = shippedCourses();
    // These collect over the whole set of courses: a form has to appear once somewhere, not in
    // each module.
    std::set<std::string> tags;
    std::set<std::string> hrefs;
    bool lessonWithoutSection = false;
    bool sharedContext = false;
    bool multipleChoice = false;
    bool examAt70 = false;
    // The enrolment rules announce 60 % for every course's assessment: no gating quiz may fall back
    // on the default pass mark.
    bool gatingAtTheAnnouncedMark = true;
    for (const Course& course : courses) {
        for (const Lesson& lesson : course.lessons) {
            lessonWithoutSection = lessonWithoutSection || !lesson.section;
            for (const auto& element : scanHtml(lesson.body.fr).elements) {
                tags.insert(element.name);
                if (element.name == "a")
                    hrefs.insert(element.attributes.at("href").substr(0, 8));
            }
        }
        for (const Quiz& quiz : course.quizzes) {
            // The two flags work in opposite ways: one exam at 70 is enough to set the first,
            // while a single gating quiz not at 60 clears the second for good. An empty threshold
            // compares unequal to 60, so it clears the flag too.
            if (isFinalExam(quiz))
                examAt70 = examAt70 || quiz.passThreshold == 70;
            else
                gatingAtTheAnnouncedMark = gatingAtTheAnnouncedMark && quiz.passThreshold == 60;
            for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
                multipleChoice = multipleChoice || quiz.questions[i].isMultiple();
                // Compares each question with the one before it. The context must be present,
                // because two empty optionals compare equal and neighbours without any context
                // would otherwise count as sharing one.
                if (i > 0 && quiz.questions[i].context &&
                    quiz.questions[i].context == quiz.questions[i - 1].context)
                    sharedContext = true;
            }
        }
    }
    for (const char* tag :
         {"h2", "h3", "p", "ul", "ol", "li", "strong", "em", "table", "blockquote", "iframe"})
        EXPECT_TRUE(tags.contains(tag)) << "no lesson uses <" << tag << ">";
    EXPECT_TRUE(hrefs.contains("app://re")) << "no link to the module's resources";
    EXPECT_TRUE(hrefs.contains("https://")) << "no link to an outside page";
    EXPECT_TRUE(lessonWithoutSection);
    EXPECT_TRUE(sharedContext);
    EXPECT_TRUE(multipleChoice);
    EXPECT_TRUE(examAt70);
    EXPECT_TRUE(gatingAtTheAnnouncedMark);

    // Section labels arrive both as objects and as serialised objects; both read as bilingual labels.
    std::set<std::string> rawForms;
    // Reads the raw JSON again, because a decoded lesson no longer shows in which form its label
    // was written.
    const Json asset = shippedJson(kCoursesSeedAsset);
    for (const Json& course : asset.at("courses"))
        for (const Json& lesson : course.at("lessons"))
            if (lesson.contains("section"))
                rawForms.insert(lesson.at("section").type_name());
    // Set equality demands both forms and refuses others, so a section written as null would fail;
    // a lesson without a section leaves the key out instead.
    EXPECT_EQ(rawForms, (std::set<std::string>{"object", "string"}));
}

TEST(SeedPlacement, OneAnswerableSectionPerModule)
{
    std::vector<std::string> moduleIds;
    for (const Course& course : shippedCourses())
        moduleIds.push_back(course.id);

    const Json placement = shippedJson("assets/seed/placement.json");
    std::vector<std::string> sectionCourses;
    // Shared by the placement sections, so a question id must be unique across the whole test and
    // not just within its module.
    std::set<std::string> questionIds;
    for (const Json& section : placement.at("sections")) {
        const std::string courseId = section.at("courseId").get<std::string>();
        SCOPED_TRACE(courseId);
        sectionCourses.push_back(courseId);
        expectBothLanguages(LocalizedText::fromJson(section.at("title")), courseId + " title");
        // Two questions on each tier of the module, so that only expert answers open the expert tier.
        ASSERT_EQ(section.at("questions").size(), 6u);
        for (const Json& question : section.at("questions")) {
            const std::string id = question.at("id").get<std::string>();
            EXPECT_TRUE(questionIds.insert(id).second) << "duplicate question id " << id;
            expectBothLanguages(LocalizedText::fromJson(question.at("prompt")), id);
            ASSERT_TRUE(question.contains("explanation")) << id;
            expectBothLanguages(LocalizedText::fromJson(question.at("explanation")), id + " explanation");
            const Json& options = question.at("options");
            EXPECT_GE(options.size(), 3u) << id;
            EXPECT_LE(options.size(), 4u) << id;
            std::set<std::string> optionIds;
            for (const Json& option : options) {
                optionIds.insert(option.at("id").get<std::string>());
                expectBothLanguages(LocalizedText::fromJson(option.at("label")), id);
            }
            // A placement question names a single correct option, unlike course questions, which
            // hold a list; an id that matches no option would leave the question impossible to
            // answer correctly.
            EXPECT_TRUE(optionIds.contains(question.at("correctOptionId").get<std::string>())) << id;
        }
    }
    // Comparing the lists in order catches a missing, repeated or unknown module, and also
    // sections that do not follow the order of the courses asset.
    EXPECT_EQ(sectionCourses, moduleIds);
}
