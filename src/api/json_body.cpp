#include "api/json_body.h"

namespace quillora {

Json parseJsonObject(const HttpResponse& response, const std::string& what)
{
    const std::string text = response.textUtf8(what);
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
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
