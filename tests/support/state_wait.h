#pragma once

#include <chrono>

namespace quillora::testing {

// The bound of every wait for a state a working program reaches (a page shown, a database
// opened, a thread's answer delivered). A wait returns as soon as its state holds, so the bound
// costs nothing when all is well; it only has to be out of reach of a slow run (two loaded cores,
// a sanitizer build), so that running out of it always means a real fault.
inline constexpr int kStateWaitMs = 60000;

// The response-start limit of a client talking to a loopback server that does answer: out of reach
// of a slow run in the same way. Tests of the limit itself use short ones against a server that
// never answers, where a slow run cannot change the outcome.
inline constexpr std::chrono::milliseconds kAnsweringServerLimit{30000};

} // namespace quillora::testing
