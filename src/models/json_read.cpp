/*
 * Implements the readers that the record types build on. The private helpers memberOf and asInt do
 * the checks and raise DecodeError; the required readers call them directly, and the optional ones
 * first test isMissing, so null and absent are treated alike while a wrong type still fails.
 * Callers run requireObject first, because a lookup in a non-object finds nothing and would be
 * reported as a missing member.
 */
#include "models/json_read.h"

namespace quillora {

// The base class is initialised before the members, so the message is built from record and member
// before they are moved from. A typical message is "Course.version: expected an integer, got
// string".
DecodeError::DecodeError(std::string record, std::string member, const std::string& problem)
    : std::runtime_error(record + "." + member + ": " + problem), record_(std::move(record)),
      member_(std::move(member))
{
}

namespace json_read {
namespace {

// The result refers into obj and must not outlive it.
const Json& memberOf(const Json& obj, const char* record, const char* key)
{
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        throw DecodeError(record, key, "required member is missing");
    return *it;
}

std::string typeProblem(const char* expected, const Json& value)
{
    return std::string("expected ") + expected + ", got " + value.type_name();
}

// The test looks at how the number was parsed, so 3 passes while 3.0, held as floating point,
// fails with "expected an integer, got number".
std::int64_t asInt(const Json& value, const char* record, const char* key)
{
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    throw DecodeError(record, key, typeProblem("an integer", value));
}

} // namespace

void requireObject(const Json& json, const char* record)
{
    // The value as a whole is at fault, so "(root)" stands in for a member name.
    if (!json.is_object())
        throw DecodeError(record, "(root)", typeProblem("an object", json));
}

bool isMissing(const Json& obj, const char* key)
{
    auto it = obj.find(key);
    return it == obj.end() || it->is_null();
}

// Unlike isMissing, this keeps null apart from absent: a null member gives a pointer to a JSON
// null, so callers must test is_null() as well as nullptr. The pointer refers into obj.
const Json* memberOrNull(const Json& obj, const char* key)
{
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string requiredString(const Json& obj, const char* record, const char* key)
{
    const Json& value = memberOf(obj, record, key);
    if (!value.is_string())
        throw DecodeError(record, key, typeProblem("a string", value));
    return value.get<std::string>();
}

std::optional<std::string> optionalString(const Json& obj, const char* record, const char* key)
{
    if (isMissing(obj, key))
        return std::nullopt;
    return requiredString(obj, record, key);
}

std::int64_t requiredInt(const Json& obj, const char* record, const char* key)
{
    return asInt(memberOf(obj, record, key), record, key);
}

std::optional<std::int64_t> optionalInt(const Json& obj, const char* record, const char* key)
{
    if (isMissing(obj, key))
        return std::nullopt;
    // at() cannot throw here, as isMissing has already ruled out an absent member.
    return asInt(obj.at(key), record, key);
}

bool requiredBool(const Json& obj, const char* record, const char* key)
{
    const Json& value = memberOf(obj, record, key);
    if (!value.is_boolean())
        throw DecodeError(record, key, typeProblem("a boolean", value));
    return value.get<bool>();
}

bool optionalBool(const Json& obj, const char* record, const char* key, bool defaultValue)
{
    if (isMissing(obj, key))
        return defaultValue;
    return requiredBool(obj, record, key);
}

const Json& requiredArray(const Json& obj, const char* record, const char* key)
{
    const Json& value = memberOf(obj, record, key);
    if (!value.is_array())
        throw DecodeError(record, key, typeProblem("an array", value));
    return value;
}

std::vector<std::string> requiredStringArray(const Json& obj, const char* record, const char* key)
{
    const Json& arr = requiredArray(obj, record, key);
    std::vector<std::string> out;
    out.reserve(arr.size());
    for (const Json& element : arr) {
        // One bad element rejects the whole array; the error names the array's member but not the
        // position. A null element is refused too.
        if (!element.is_string())
            throw DecodeError(record, key, "array element: " + typeProblem("a string", element));
        out.push_back(element.get<std::string>());
    }
    return out;
}

} // namespace json_read
} // namespace quillora
