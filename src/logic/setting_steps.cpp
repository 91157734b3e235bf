/*
 * Finds the nearest offered setting by scanning a table and replacing the best entry only when
 * another is strictly closer.
 */
#include "logic/setting_steps.h"

#include <cmath>

namespace quillora {

std::size_t textSizeStepIndex(double scale)
{
    // Comparisons with NaN are false, so the scan would otherwise stay at index 0.
    if (std::isnan(scale))
        return 1;
    std::size_t best = 0;
    for (std::size_t i = 1; i < std::size(kTextSizeSteps); ++i)
        if (std::abs(kTextSizeSteps[i].scale - scale) < std::abs(kTextSizeSteps[best].scale - scale))
            best = i;
    return best;
}

double closestRate(double rate)
{
    double best = kTtsSpeeds[0].rate;
    for (const TtsSpeed& speed : kTtsSpeeds)
        if (std::abs(speed.rate - rate) < std::abs(best - rate))
            best = speed.rate;
    return best;
}

} // namespace quillora
