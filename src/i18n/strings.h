#pragma once

// The interface texts, in French and English, looked up by dotted key ("register.fullName").
// Texts may hold placeholders such as "{n}"; callers substitute them, the lookup does not.

#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// The text of `key` in `lang`. Any code other than "fr" and "en" reads the French table; a key
// that the table lacks is returned as it is (no fallback from one language to the other).
std::string t(std::string_view lang, std::string_view key);

// Every key of the table, in table order. Both languages hold exactly these keys.
std::vector<std::string_view> stringKeys();

} // namespace quillora
