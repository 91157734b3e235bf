/*
 * Maps a count of right answers to a recommendation code, and a code to its text key.
 */
#include "logic/placement.h"

namespace quillora {

std::string recommendationFor(std::size_t correctAnswers)
{
    // The highest threshold is tested first, since 5 also satisfies the test for 3.
    if (correctAnswers >= 5)
        return std::string(kRecommendationC5);
    if (correctAnswers >= 3)
        return std::string(kRecommendationC2);
    return std::string(kRecommendationSocle);
}

std::string_view recommendationTextKey(std::string_view recommendation)
{
    if (recommendation == kRecommendationC5)
        return "placement.recoC5";
    if (recommendation == kRecommendationC2)
        return "placement.recoC2";
    return "placement.recoSocle";
}

} // namespace quillora
