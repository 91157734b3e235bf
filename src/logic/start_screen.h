#pragma once

namespace quillora {

// The screen under the navigation stack, chosen from the state of the open profile.
enum class StartScreen { Splash, StartupError, ProfilePicker, Welcome, GlobalPlacement, Home };

struct StartFacts {
    bool startupError = false;
    bool ready = false; // the opening sequence has finished
    bool pickingProfile = false;
    bool hasLearner = false;
    bool globalPlacementDone = false;
};

// A startup error wins over everything; then the splash until the opening is over; then the
// picker, registration and the placement test, each until it is done; then the home shell.
StartScreen chooseStartScreen(const StartFacts& facts);

} // namespace quillora
