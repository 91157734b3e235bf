#pragma once

// Turning placement answers into a recommendation of where to start a module.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillora {

inline constexpr std::string_view kRecommendationSocle = "socle";
inline constexpr std::string_view kRecommendationC2 = "passage-c2";
inline constexpr std::string_view kRecommendationC5 = "passage-c5";

// Absolute counts, made for sections of five questions: 5 or more right answers suggest the
// gateway test after course 5, 3 or 4 after course 2, fewer starting from the beginning.
std::string recommendationFor(std::size_t correctAnswers);

// The string key that explains a recommendation; anything unknown reads as starting from the
// beginning.
std::string_view recommendationTextKey(std::string_view recommendation);

} // namespace quillora
