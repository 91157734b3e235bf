#pragma once

#include "models/localized_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

// The name of the administration or region with this id in a reference list; none for an empty
// id or one the list lacks (the lists follow the server and may have dropped it).
template <typename Named>
std::optional<LocalizedText> nameOf(const std::vector<Named>& list, const std::string& id)
{
    const auto found = std::find_if(list.begin(), list.end(), [&id](const Named& n) { return n.id == id; });
    if (id.empty() || found == list.end())
        return std::nullopt;
    return found->name;
}

} // namespace quillora
