#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace quillora {

using Json = nlohmann::ordered_json;

// The JSON array of each record's own toJson(), keeping order.
template <typename Record> Json recordsToJson(const std::vector<Record>& records)
{
    Json arr = Json::array();
    for (const auto& r : records)
        arr.push_back(r.toJson());
    return arr;
}

} // namespace quillora
