#pragma once

// Strict readers for the JSON forms of the records. Every failure raises DecodeError naming the
// record and the member at fault, so that a broken course or payload can be traced.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillora {

using Json = nlohmann::ordered_json;

class DecodeError : public std::runtime_error {
public:
    DecodeError(std::string record, std::string member, const std::string& problem);
    const std::string& record() const { return record_; }
    const std::string& member() const { return member_; }

private:
    std::string record_;
    std::string member_;
};

namespace json_read {

// Raises DecodeError when `json` is not an object.
void requireObject(const Json& json, const char* record);

// True when the member is absent or null.
bool isMissing(const Json& obj, const char* key);
// The member's value as it stands, or null when the object has no such member.
const Json* memberOrNull(const Json& obj, const char* key);

std::string requiredString(const Json& obj, const char* record, const char* key);
std::optional<std::string> optionalString(const Json& obj, const char* record, const char* key);
// An integer written without fraction or exponent; 1.0 is refused.
std::int64_t requiredInt(const Json& obj, const char* record, const char* key);
std::optional<std::int64_t> optionalInt(const Json& obj, const char* record, const char* key);
bool requiredBool(const Json& obj, const char* record, const char* key);
// Absent or null gives the default; any other non-boolean is an error.
bool optionalBool(const Json& obj, const char* record, const char* key, bool defaultValue);
std::vector<std::string> requiredStringArray(const Json& obj, const char* record, const char* key);
// The member's value, which must be an array (elements are not checked).
const Json& requiredArray(const Json& obj, const char* record, const char* key);

// Reads each element of a required array of objects with `read`, keeping order.
template <typename T, typename Read>
std::vector<T> requiredObjectArray(const Json& obj, const char* record, const char* key, Read read)
{
    const Json& arr = requiredArray(obj, record, key);
    std::vector<T> out;
    out.reserve(arr.size());
    for (const Json& element : arr) {
        if (!element.is_object())
            throw DecodeError(record, key, "array element is not an object");
        out.push_back(read(element));
    }
    return out;
}

// As requiredObjectArray, with an absent or null member read as no elements.
template <typename T, typename Read>
std::vector<T> optionalObjectArray(const Json& obj, const char* record, const char* key, Read read)
{
    if (isMissing(obj, key))
        return {};
    return requiredObjectArray<T>(obj, record, key, read);
}

} // namespace json_read
} // namespace quillora
