/*
 * Picks the start screen through ordered early returns, so the first unmet condition decides and
 * later facts are not looked at.
 */
#include "logic/start_screen.h"

namespace quillora {

StartScreen chooseStartScreen(const StartFacts& facts)
{
    if (facts.startupError)
        return StartScreen::StartupError;
    if (!facts.ready)
        return StartScreen::Splash;
    if (facts.pickingProfile)
        return StartScreen::ProfilePicker;
    if (!facts.hasLearner)
        return StartScreen::Welcome;
    if (!facts.globalPlacementDone)
        return StartScreen::GlobalPlacement;
    return StartScreen::Home;
}

} // namespace quillora
