#pragma once

// The discrete choices of the account settings: text sizes and read-aloud speeds. Stored values
// are free numbers, so the screen shows the choice nearest to what is stored.

#include <cstddef>
#include <string_view>

namespace quillora {

struct TextSizeStep {
    double scale;
    std::string_view labelKey;
};

inline constexpr TextSizeStep kTextSizeSteps[] = {
    {0.85, "account.textSizeSmall"}, {1.0, "account.textSizeNormal"}, {1.15, "account.textSizeLarge"},
    {1.3, "account.textSizeXLarge"}, {1.5, "account.textSizeHuge"},
};

struct TtsSpeed {
    double rate;
    std::string_view labelKey;
};

inline constexpr TtsSpeed kTtsSpeeds[] = {
    {0.35, "account.ttsSpeedSlow"},
    {0.5, "account.ttsSpeedNormal"},
    {0.7, "account.ttsSpeedFast"},
};

// The index in kTextSizeSteps of the step nearest to `scale`; ties go to the smaller step. A
// scale that is not a number shows the normal step.
std::size_t textSizeStepIndex(double scale);

// The speed of kTtsSpeeds nearest to `rate`; ties go to the slower one, and a rate that is not a
// number gives the slowest.
double closestRate(double rate);

} // namespace quillora
