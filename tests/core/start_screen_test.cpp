/*
 * Runs one parameterised test over a table of application states and checks which screen each
 * leads to. The rows pin the precedence: a startup error beats everything, a state that is not
 * ready gives the splash, then come the profile picker, the welcome screen without a learner, the
 * placement test, and at last home.
 */
#include "logic/start_screen.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

struct StartScreenCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Filled by position from five bools: reordering the members of StartFacts would change what
    // the rows mean without a compile error.
    StartFacts facts;
    StartScreen expected;
};

class StartScreenTest : public ::testing::TestWithParam<StartScreenCase> {};

TEST_P(StartScreenTest, ChoosesTheScreenTheStateCallsFor)
{
    EXPECT_EQ(chooseStartScreen(GetParam().facts), GetParam().expected);
}

// {startupError, ready, pickingProfile, hasLearner, globalPlacementDone}
INSTANTIATE_TEST_SUITE_P(
    Facts, StartScreenTest,
    ::testing::Values(
        StartScreenCase{"opening", {false, false, false, true, true}, StartScreen::Splash},
        StartScreenCase{"errorWinsOverEverything", {true, true, true, true, true}, StartScreen::StartupError},
        StartScreenCase{"errorDuringOpening", {true, false, false, false, false}, StartScreen::StartupError},
        StartScreenCase{"pickerBeforeLearner", {false, true, true, false, false}, StartScreen::ProfilePicker},
        StartScreenCase{"nobodyRegistered", {false, true, false, false, false}, StartScreen::Welcome},
        StartScreenCase{"placementStillToTake", {false, true, false, true, false}, StartScreen::GlobalPlacement},
        StartScreenCase{"placementWithoutLearnerStillWelcome", {false, true, false, false, true},
                        StartScreen::Welcome},
        StartScreenCase{"everythingDone", {false, true, false, true, true}, StartScreen::Home}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillora
