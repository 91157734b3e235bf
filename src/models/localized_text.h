#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

using Json = nlohmann::ordered_json;

// A text in French and English. Both members always exist (empty when the source had none);
// there is no fallback from one language to the other.
struct LocalizedText {
    std::string fr;
    std::string en;

    // "en" gives English; every other code (including "", "EN") gives French.
    const std::string& localize(std::string_view lang) const { return lang == "en" ? en : fr; }

    static LocalizedText fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const LocalizedText&) const = default;
};

// Reads a member holding a LocalizedText object; absent or null gives none, another type fails.
std::optional<LocalizedText> optionalLocalizedText(const Json& obj, const char* record, const char* key);
LocalizedText requiredLocalizedText(const Json& obj, const char* record, const char* key);

} // namespace quillora

template <> struct std::hash<quillora::LocalizedText> {
    std::size_t operator()(const quillora::LocalizedText& t) const noexcept
    {
        const std::size_t a = std::hash<std::string>{}(t.fr);
        const std::size_t b = std::hash<std::string>{}(t.en);
        return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
};
