/*
 * Scans the name for forbidden characters; dots within a longer name, as in "a..b", are accepted.
 */
#include "logic/file_names.h"

namespace quillora {

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':')
            return false;
    return true;
}

} // namespace quillora
