#pragma once

// The compiled-in string table, split by area so that each file stays readable. Each entry holds
// both languages side by side, so a key can never exist in one language only.

#include <span>
#include <string_view>

namespace quillora::strings {

struct StringEntry {
    std::string_view key;
    std::string_view en;
    std::string_view fr;
};

std::span<const StringEntry> onboardingEntries();
std::span<const StringEntry> accountEntries();
std::span<const StringEntry> learningEntries();
std::span<const StringEntry> dashboardEntries();
std::span<const StringEntry> accessibilityEntries();
std::span<const StringEntry> profileDataEntries();

} // namespace quillora::strings
