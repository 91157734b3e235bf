#pragma once

#include "models/localized_text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

// A public body a learner works for, listed under its group heading in pickers.
struct Administration {
    std::string id;
    LocalizedText name;
    std::optional<LocalizedText> group;
    std::int64_t version = 0;

    static Administration fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Administration&) const = default;
};

struct Region {
    std::string id;
    LocalizedText name;
    std::int64_t version = 0;

    static Region fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Region&) const = default;
};

} // namespace quillora
