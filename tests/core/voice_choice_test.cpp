/*
 * Covers how voices reported by a speech engine are cleaned, scored, filtered by language,
 * remembered and grouped. Engine data first becomes a Voice of three plain strings; ranking then
 * orders the voices of one language, and a stored id made of name and locale is parsed back with a
 * check of its language. Grouping variants under a base voice is a separate step.
 */
#include "logic/voice_choice.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(VoiceChoice, NormalizesWhateverTheEngineReports)
{
    // Input that is not an object, a null member or a missing one gives empty strings; the number
    // 300 becomes the text 300.
    EXPECT_EQ(normalizeVoice(Json("not a map")), Voice{});
    EXPECT_EQ(normalizeVoice(Json::parse(R"({"name":"Amélie","locale":"fr-CA"})")),
              (Voice{"Amélie", "fr-CA", ""}));
    EXPECT_EQ(normalizeVoice(Json::parse(R"({"name":"X","locale":null,"quality":300})")),
              (Voice{"X", "", "300"}));
}

TEST(VoiceChoice, ScoresQualityNameAndLocale)
{
    EXPECT_EQ(voiceScore({"Thomas Neural", "fr-FR", "Enhanced"}, "fr-fr"), 55);
    EXPECT_EQ(voiceScore({"Premium Emma", "en-US", "premium enhanced"}, "en-us"), 65);
    EXPECT_EQ(voiceScore({"Emma", "en-GB", ""}, "en-us"), 0);
}

TEST(VoiceChoice, OffersNamedVoicesOfTheLanguageBestFirstThenByName)
{
    const std::vector<Voice> voices = {
        {"Zoé", "fr-FR", ""},    {"Amélie", "fr-CA", ""},         {"", "fr-FR", "premium"},
        {"Audrey", "FR-fr", ""}, {"Daniel", "en-GB", "enhanced"}, {"Thomas", "fr-FR", "enhanced"},
        {"Bruno", "fr-BE", ""},  {"Samantha", "en-US", ""},
    };
    std::vector<std::string> french;
    for (const Voice& v : voicesForLang(voices, "fr"))
        french.push_back(v.name);
    // Thomas leads on quality, Audrey and Zoé follow on the fr-FR locale whatever its case, then
    // the other regions by name. The voice without a name is left out even though it is premium.
    EXPECT_EQ(french, (std::vector<std::string>{"Thomas", "Audrey", "Zoé", "Amélie", "Bruno"}));
    // Any code other than "en" means French.
    EXPECT_EQ(voicesForLang(voices, "de").size(), 5u);
    EXPECT_EQ(bestVoice(voices, "en")->name, "Daniel");
    EXPECT_FALSE(bestVoice({{"Zoé", "fr-FR", ""}}, "en"));
}

TEST(VoiceChoice, StoredChoiceIsUsedOnlyWhenWellFormedAndOfTheLanguage)
{
    EXPECT_EQ(voiceId({"Thomas", "fr-FR", "enhanced"}), "Thomas|fr-FR");
    EXPECT_EQ(parseVoiceId("Thomas|fr-FR", "fr"), (VoiceChoice{"Thomas", "fr-FR"}));
    // The split is at the first bar, so the rest, second bar included, becomes the locale.
    EXPECT_EQ(parseVoiceId("Daniel|en-GB|x", "en"), (VoiceChoice{"Daniel", "en-GB|x"}));
    EXPECT_FALSE(parseVoiceId("Thomas|fr-FR", "en")); // chosen for the other language
    EXPECT_FALSE(parseVoiceId("Thomas", "fr"));
    EXPECT_FALSE(parseVoiceId("|fr-FR", "fr"));
    EXPECT_FALSE(parseVoiceId("", "fr"));
    EXPECT_FALSE(parseVoiceId(std::nullopt, "fr"));
}

TEST(VoiceChoice, VariantsAreGatheredUnderTheirBaseVoice)
{
    const auto v = [](const char* name, const char* locale = "fr-FR") { return Voice{name, locale, ""}; };
    const std::vector<Voice> voices = {v("french+m1"), v("Amélie"), v("french"), v("french+f2"),
                                       v("french+m1", "fr-BE"), v("Amélie+klatt"), v("orphan+x")};
    // A variant's base is the name before the plus sign, in the same locale. The french group
    // stands first because its variant french+m1 opens the input, yet the base still heads the
    // group; variants keep their input order.
    const std::vector<VoiceLine> expected = {
        {v("french"), false},       {v("french+m1"), true}, {v("french+f2"), true},
        {v("Amélie"), false},       {v("Amélie+klatt"), true},
        {v("french+m1", "fr-BE"), false}, // its base is offered in another locale only
        {v("orphan+x"), false},
    };
    EXPECT_EQ(groupVoiceVariants(voices), expected);
    EXPECT_TRUE(groupVoiceVariants({}).empty());
}

} // namespace
} // namespace quillora
