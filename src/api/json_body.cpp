/*
 * Turns answer bodies into JSON objects and request bodies into compact UTF-8 bytes.
 */
#include "api/json_body.h"

namespace quillora {

Json parseJsonObject(const HttpResponse& response, const std::string& what)
{
    const QByteArray bytes = response.utf8Body(what);
    Json json = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, bad syntax comes back as a discarded value; without this test first,
    // the next one would report it as a wrong type.
    if (json.is_discarded())
        throw DecodeError(what, "(body)", "answer is not valid JSON");
    if (!json.is_object())
        throw DecodeError(what, "(body)", std::string("answer is not a JSON object but ") + json.type_name());
    return json;
}

QByteArray jsonBytes(const Json& body)
{
    const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quillora
