/*
 * Holds the terms of use and the privacy policy to the rules their markup must follow, in French
 * and English alike. legalCases() lists each document with its expected titles, section count and
 * link rule, and most tests loop over that table, passing the bodies through scanHtml. A change to
 * a document's title, number of sections or use of links has to be matched in the table.
 */
#include "legal/legal_documents.h"

#include "support/html_scan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillora::legal {
namespace {

using quillora::testing::scanHtml;

struct LegalCase {
    const char* name;
    // Kept as a reference, so the accessor must return an object that outlives the table; the last
    // test checks that repeated calls give the same one.
    const LegalDoc& doc;
    const char* titleFr;
    const char* titleEn;
    int sections;
    bool linksAllowed;
};

std::vector<LegalCase> legalCases()
{
    return {
        {"terms", termsOfUse(), "Conditions générales d’utilisation", "Terms of Use", 11, true},
        {"privacy", privacyPolicy(), "Politique de confidentialité", "Privacy Policy", 8, false},
    };
}

// Lists the tags in document order and drops text and attributes, so that two translations can be
// compared by structure alone.
std::vector<std::string> elementNames(const std::string& html)
{
    std::vector<std::string> names;
    for (const auto& element : scanHtml(html).elements)
        names.push_back(element.name);
    return names;
}

TEST(LegalDocuments, CarryTheirTitlesInBothLanguages)
{
    for (const auto& c : legalCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.doc.title.fr, c.titleFr);
        EXPECT_EQ(c.doc.title.en, c.titleEn);
    }
}

TEST(LegalDocuments, BodiesUseOnlyTheRenderedSubsetWithBalancedTags)
{
    // "a" is left out on purpose: links are judged below by the linksAllowed flag of each
    // document.
    const std::set<std::string> allowed{"p", "h3", "ul", "li", "b", "strong", "i", "em"};
    for (const auto& c : legalCases()) {
        for (const std::string* body : {&c.doc.body.fr, &c.doc.body.en}) {
            // The first 60 bytes only label a failure, showing which language version is at fault.
            SCOPED_TRACE(std::string(c.name) + ": " + body->substr(0, 60));
            const auto scan = scanHtml(*body);
            EXPECT_TRUE(scan.problems.empty()) << ::testing::PrintToString(scan.problems);
            for (const auto& element : scan.elements) {
                if (element.name == "a") {
                    EXPECT_TRUE(c.linksAllowed) << "link in a document that has none";
                    EXPECT_EQ(element.attributes.count("href"), 1u);
                    EXPECT_EQ(element.attributes.at("href").rfind("https://", 0), 0u)
                        << "links must be absolute web addresses";
                } else {
                    EXPECT_TRUE(allowed.contains(element.name)) << "<" << element.name << ">";
                }
            }
        }
    }
}

TEST(LegalDocuments, OpenWithTheDateLineThenNumberedSections)
{
    for (const auto& c : legalCases()) {
        for (const std::string* body : {&c.doc.body.fr, &c.doc.body.en}) {
            SCOPED_TRACE(std::string(c.name) + ": " + body->substr(0, 60));
            const auto scan = scanHtml(*body);
            // An assertion, because elements 0 and 1 are read just below and must exist.
            ASSERT_GE(scan.elements.size(), 2u);
            EXPECT_EQ(body->rfind("<p><i>", 0), 0u) << "the italic date line comes first";
            // An element's text includes that of the elements inside it, so the paragraph and its
            // <i> have equal text only when nothing in the paragraph lies outside the italics.
            EXPECT_EQ(scan.elements[0].text, scan.elements[1].text) << "the date line is italic throughout";
            EXPECT_NE(scan.elements[0].text.find("202"), std::string::npos) << "the date line gives a date";

            int number = 0;
            for (const auto& element : scan.elements) {
                if (element.name != "h3")
                    continue;
                ++number;
                // The second heading must begin with "2. ", so a skipped, repeated or misplaced
                // number fails at that heading.
                const std::string prefix = std::to_string(number) + ". ";
                EXPECT_EQ(element.text.rfind(prefix, 0), 0u) << element.text;
                // The heading needs words after its number.
                EXPECT_GT(element.text.size(), prefix.size());
            }
            // Numbering alone would not notice a missing last section; the count does.
            EXPECT_EQ(number, c.sections);
        }
    }
}

TEST(LegalDocuments, FrenchAndEnglishShareOneStructure)
{
    for (const auto& c : legalCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elementNames(c.doc.body.fr), elementNames(c.doc.body.en));
    }
}

TEST(LegalDocuments, AreTheSameObjectOnEveryCall)
{
    EXPECT_EQ(&termsOfUse(), &termsOfUse());
    EXPECT_EQ(&privacyPolicy(), &privacyPolicy());
}

} // namespace
} // namespace quillora::legal
