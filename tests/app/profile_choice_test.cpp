/*
 * Checks which profile chooseProfileToOpen selects for the states a registry can be in. The
 * fixture writes a registry into a temporary folder and loads it back, so the rule works on what
 * the store reads. With no registry or an empty one, the choice falls on the first profile's
 * database file; with registered profiles, it is the active one's file, or the learner has to
 * pick.
 */
#include "app/app_test_support.h"
#include "session/profile_choice.h"

namespace quillora::testing {
namespace {

// The one rule both executables follow to choose the profile that opens.
class ProfileChoiceTest : public ::testing::Test {
protected:
    ProfileRegistry registryWith(const std::vector<LearnerProfile>& profiles, std::optional<std::string> active)
    {
        writeRegistry(dir, profiles, std::move(active));
        return ProfileRegistry::load(FileProfileStore::inFolder(dir.path().string()));
    }

    TempDir dir;
};

TEST_F(ProfileChoiceTest, WithoutARegistryTheFirstFileOpensUnremembered)
{
    const ProfileChoice choice = chooseProfileToOpen(std::nullopt);
    EXPECT_FALSE(choice.profile);
    EXPECT_FALSE(choice.learnerPicks);
    EXPECT_EQ(choice.dbFile(), kFirstProfileDbFile);
}

TEST_F(ProfileChoiceTest, NobodyRegisteredOpensTheFirstProfile)
{
    const ProfileChoice choice = chooseProfileToOpen(registryWith({}, std::nullopt));
    // Unlike the case without a registry, the choice carries a profile here, though one not
    // registered yet.
    ASSERT_TRUE(choice.profile);
    EXPECT_FALSE(choice.registered);
    EXPECT_FALSE(choice.learnerPicks);
    EXPECT_EQ(choice.dbFile(), kFirstProfileDbFile);
}

TEST_F(ProfileChoiceTest, TheSignedInProfileOpensOtherwiseTheLearnerPicks)
{
    const LearnerProfile a = createRegisteredProfile(dir, sampleLearner("a", "Awa Ngono"));
    const LearnerProfile b = createRegisteredProfile(dir, sampleLearner("b", "Paul Biya Essomba"));

    const ProfileChoice signedIn = chooseProfileToOpen(registryWith({a, b}, b.id));
    ASSERT_TRUE(signedIn.profile);
    EXPECT_EQ(signedIn.profile->id, b.id);
    EXPECT_TRUE(signedIn.registered);
    EXPECT_EQ(signedIn.dbFile(), b.dbFile);

    const ProfileChoice nobodySignedIn = chooseProfileToOpen(registryWith({a, b}, std::nullopt));
    EXPECT_TRUE(nobodySignedIn.learnerPicks);
    EXPECT_FALSE(nobodySignedIn.profile);
}

} // namespace
} // namespace quillora::testing
