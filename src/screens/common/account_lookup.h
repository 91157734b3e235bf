#pragma once

#include "screens/common/server_access.h"

#include <string>

namespace quillora {

class ApiClient;

// Asks the server for the registration of a phone number and date of birth and says what came
// of it: found, not found (404), several accounts (409), or unreachable for every other failure.
// Never throws.
QCoro::Task<AccountLookup> lookUpAccount(ApiClient& api, std::string birthDate, std::string phone);

} // namespace quillora
