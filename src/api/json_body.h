#pragma once

#include "api/http_message.h"
#include "models/json_read.h"

namespace quillora {

// The body of a 2xx answer as a JSON object, read in the character set its content type declares.
// Anything else (not JSON, not an object) raises DecodeError naming `what`.
Json parseJsonObject(const HttpResponse& response, const std::string& what);

// The UTF-8 JSON text of a request body. Text that is not valid UTF-8 is replaced rather than
// refused, so that one damaged name cannot block every later synchronisation.
QByteArray jsonBytes(const Json& body);

} // namespace quillora
