/*
 * Checks how the profile registry reads profils.json, changes its list and writes it back, plus
 * the comparison of phone numbers. The tests on files follow one path: a temporary folder gets a
 * file or a first write, a registry is loaded or built over a store on that folder, and the result
 * is read from memory, from the raw text or through a second load, which shows what really reached
 * the disk.
 */
#include "data/profile_registry.h"
#include "logic/iso_time.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quillora;
using quillora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

ProfileRegistry loadFrom(const TempDir& dir, const std::string& text)
{
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the load below reads it.
    std::ofstream(dir.file("profils.json")) << text;
    return ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
}

} // namespace

TEST(ProfileRegistry, MissingFileGivesEmptyRegistryAndWritesNothing)
{
    TempDir dir;
    const auto registry = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    EXPECT_TRUE(registry.profiles().empty());
    EXPECT_FALSE(registry.activeId());
    EXPECT_FALSE(fs::exists(dir.file("profils.json")));
    // With no profile to return, firstProfile makes one up with a 36-character id and does not add
    // it, so the list is still empty afterwards.
    const auto first = registry.firstProfile();
    EXPECT_EQ(first.dbFile, "learning.db");
    EXPECT_EQ(first.id.size(), 36u);
    EXPECT_TRUE(registry.profiles().empty());
}

TEST(ProfileRegistry, ToleratesDamage)
{
    struct Case {
        const char* name;
        const char* text;
        std::size_t profiles;
        std::optional<std::string> active;
        std::optional<std::string> lang;
    };
    // Entries read before the damage are kept, but active and lang are dropped with it: when the
    // third profile is broken, a and b stay while the valid active "a" and lang "en" are both
    // lost.
    const std::vector<Case> cases = {
        {"not json", "{\"profiles\": [", 0, {}, {}},
        {"not an object", "[1,2]", 0, {}, {}},
        {"empty", R"({"version":1,"active":null,"profiles":[]})", 0, {}, {}},
        {"third profile lacks dbFile",
         R"({"version":1,"active":"a","lang":"en","profiles":[{"id":"a","dbFile":"learning.db"},)"
         R"({"id":"b","dbFile":"learning-b.db"},{"id":"c"}]})",
         2,
         {},
         {}},
        {"dbFile leaving the folder",
         R"({"active":"a","profiles":[{"id":"a","dbFile":"learning.db"},{"id":"b","dbFile":"../x.db"}]})",
         1,
         {},
         {}},
        {"active of wrong type",
         R"({"profiles":[{"id":"a","dbFile":"learning.db"}],"active":3,"lang":"en"})",
         1,
         {},
         {}},
        {"good", R"({"version":1,"active":"a","lang":"en","profiles":[{"id":"a","dbFile":"learning.db"}]})",
         1, "a", "en"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto registry = loadFrom(dir, c.text);
        EXPECT_EQ(registry.profiles().size(), c.profiles) << c.name;
        EXPECT_EQ(registry.activeId(), c.active) << c.name;
        EXPECT_EQ(registry.lang(), c.lang) << c.name;
    }
}

TEST(ProfileRegistry, DuplicatesRegisteredOrderAndRemember)
{
    TempDir dir;
    auto registry = loadFrom(dir, R"({"version":1,"active":"a","profiles":[
        {"id":"a","dbFile":"learning-a.db","fullName":"First A"},
        {"id":"a","dbFile":"learning-a2.db","fullName":"Second A"},
        {"id":"b","dbFile":"learning.db"},
        {"id":"c","dbFile":"learning-c.db","fullName":"C","lastUsedAt":"2024-05-01T10:00:00.000"},
        {"id":"d","dbFile":"learning-d.db","fullName":"D","lastUsedAt":"garbage"}]})");
    // Both entries with id a stay in the list, and lookups return the earlier one.
    EXPECT_EQ(registry.active()->fullName, "First A");
    EXPECT_EQ(registry.byId("a")->dbFile, "learning-a.db");
    EXPECT_EQ(registry.firstProfile().id, "b"); // no learner, but still the first profile
    const auto registered = registry.registered();
    // Five entries less b, which has no fullName, leave four; c leads as the one with a usable
    // lastUsedAt, since the garbage date of d reads as none.
    ASSERT_EQ(registered.size(), 4u);
    EXPECT_EQ(registered.front().id, "c");
    EXPECT_FALSE(registry.byId("d")->lastUsedAt);

    auto again = *registry.byId("a");
    again.fullName = "Renamed";
    // Remembering takes out both entries with id a and appends the new one: 5 - 2 + 1 = 4.
    registry.remember(again);
    ASSERT_EQ(registry.profiles().size(), 4u);
    EXPECT_EQ(registry.profiles().back().fullName, "Renamed");
    EXPECT_EQ(registry.activeId(), "a");

    registry.forget("a");
    EXPECT_FALSE(registry.activeId());
    EXPECT_FALSE(registry.byId("a"));
}

TEST(ProfileRegistry, SaveWritesCompactOrderedJsonAtomically)
{
    TempDir dir;
    // Neither level is created here, so the first save has to create the folders.
    const std::string folder = (dir.path() / "nested" / "docs").string();
    ProfileRegistry registry(FileProfileStore::inFolder(folder));
    Learner learner;
    learner.fullName = "Awa Ngono";
    learner.matricule = "M-1";
    learner.phone = "+237 699 00 11 22";
    const auto when = *parseIsoDateTime("2024-03-05T14:07:09.120");
    registry.remember(LearnerProfile{"p1", "learning.db", {}, {}, {}, {}}.withLearner(learner, when));
    const std::string path = folder + "/profils.json";
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Pins the member order and the absence of spaces, and shows that remember also makes the
    // profile active and that an unset lang is left out.
    EXPECT_EQ(
        text,
        R"({"version":1,"active":"p1","profiles":[{"id":"p1","dbFile":"learning.db","fullName":"Awa Ngono",)"
        R"("matricule":"M-1","phone":"+237 699 00 11 22","lastUsedAt":"2024-03-05T14:07:09.120"}]})");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // Both setters save by themselves: the reload below sees their values without a further call.
    registry.setLang("en");
    registry.setActive(std::nullopt);
    const auto reloaded = ProfileRegistry::load(FileProfileStore::inFolder(folder));
    EXPECT_EQ(reloaded.lang(), "en");
    EXPECT_FALSE(reloaded.activeId());
    EXPECT_EQ(reloaded.profiles(), registry.profiles());
}

TEST(ProfileRegistry, FailedWriteLeavesPreviousFile)
{
    TempDir dir;
    ProfileRegistry registry(FileProfileStore::inFolder(dir.path().string()));
    registry.remember(LearnerProfile{"p1", "learning.db", {}, {}, {}, {}});
    // A folder where the temporary file should go makes the write fail before the rename.
    fs::create_directories(dir.file("profils.json.tmp"));
    EXPECT_ANY_THROW(registry.remember(LearnerProfile{"p2", "learning-p2.db", {}, {}, {}, {}}));
    const auto reloaded = ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    ASSERT_EQ(reloaded.profiles().size(), 1u);
    EXPECT_EQ(reloaded.profiles()[0].id, "p1");
}

TEST(ProfileRegistry, NewProfileNamesItsDatabaseAfterItsId)
{
    const auto p = ProfileRegistry::newProfile();
    EXPECT_EQ(p.dbFile, "learning-" + p.id + ".db");
    EXPECT_NE(p.id, ProfileRegistry::newProfile().id);
}

TEST(SamePhone, ComparesLastDigits)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Punctuation is dropped and the endings are compared, so a country code does not matter:
    // 237699123456 and 699123456 both end in 99123456. Eight digits are enough to match, but seven
    // identical ones are not, nor are two empty numbers.
    const std::vector<Case> cases = {
        {"69912345", "0069912345", true},
        {"+237 699 12 34 56", "699123456", true},
        {"6991234", "6991234", false},
        {"699-12-34-56", "(699) 12 34 57", false},
        {"", "", false},
        {"237699123456", "699123456", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(samePhone(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(ProfileRegistry, UnreadableFileFailsTheLoading)
{
    TempDir dir;
    // A folder under the file's name exists but cannot be read as a file. That must raise an error
    // and not pass for a missing file, or a later save could replace profiles that were merely
    // unreadable.
    std::filesystem::create_directories(dir.file("profils.json"));
    EXPECT_THROW(ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string())), std::system_error);
}
