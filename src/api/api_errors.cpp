/*
 * Builds the exception text for an unexpected HTTP status.
 */
#include "api/api_errors.h"

namespace quillora {

// The base text copies the message before the member takes it over by move.
ApiException::ApiException(std::string message, int statusCode)
    : std::runtime_error("Requête API échouée : " + message + " (" + std::to_string(statusCode) + ")"),
      message_(std::move(message)), statusCode_(statusCode)
{
}

} // namespace quillora
