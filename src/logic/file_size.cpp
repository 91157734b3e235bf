/*
 * Picks the unit by powers of 1024: 1023 stays in bytes, 1536 rounds to "2 Ko", and one byte below
 * 1024 * 1024 still reads "1024 Ko".
 */
#include "logic/file_size.h"

#include <cmath>
#include <cstdio>

namespace quillora {

std::string formatFileSize(std::optional<std::int64_t> bytes)
{
    if (!bytes)
        return {};
    constexpr std::int64_t kKilo = 1024;
    constexpr std::int64_t kMega = 1024 * 1024;
    if (*bytes < kKilo)
        return std::to_string(*bytes) + " o";
    if (*bytes < kMega)
        return std::to_string(std::llround(static_cast<double>(*bytes) / kKilo)) + " Ko";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f Mo", static_cast<double>(*bytes) / kMega);
    return buf;
}

} // namespace quillora
