/*
 * Checks how a bilingual text picks its language and how it is read from and written to JSON.
 */
#include "models/json_read.h"
#include "models/localized_text.h"

#include <gtest/gtest.h>

using namespace quillora;

TEST(LocalizedText, LocalizeTakesEnglishOnlyForExactEn)
{
    const LocalizedText text{"Bonjour", ""};
    // An empty English text is returned as it is, with no fall back to French.
    EXPECT_EQ(text.localize("en"), "");
    EXPECT_EQ(text.localize("EN"), "Bonjour");
    EXPECT_EQ(text.localize(""), "Bonjour");
    EXPECT_EQ(text.localize("fr"), "Bonjour");
}

TEST(LocalizedText, ReadsMissingMembersAsEmptyAndWritesFrenchFirst)
{
    const auto text = LocalizedText::fromJson(Json::parse(R"({"en":"Hi","extra":3})"));
    EXPECT_EQ(text.fr, "");
    EXPECT_EQ(text.en, "Hi");
    EXPECT_EQ(text.toJson().dump(), R"({"fr":"","en":"Hi"})");
    // A missing member is tolerated, but one of the wrong type is an error.
    EXPECT_THROW(LocalizedText::fromJson(Json::parse(R"({"fr":3})")), DecodeError);
}
