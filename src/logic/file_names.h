#pragma once

#include <string_view>

namespace quillora {

// A name that stays inside the folder it is joined to: not empty, no path separator, no NUL,
// no drive letter, not "." or "..". Identifiers from the server and from stored files name
// files (resources, certificates, profile databases) and must never reach outside their folder.
bool isPlainFileName(std::string_view name);

} // namespace quillora
