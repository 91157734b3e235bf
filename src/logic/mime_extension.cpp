/*
 * Looks up a media type in a fixed table to choose a file extension, with a fallback for a missing
 * or unlisted type.
 */
#include "logic/mime_extension.h"

#include <array>
#include <string_view>
#include <utility>

namespace quillora {

std::string extensionForMime(const std::optional<std::string>& mimeType)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> table{{
        {"application/pdf", ".pdf"},
        {"image/png", ".png"},
        {"image/jpeg", ".jpg"},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", ".docx"},
        {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx"},
        {"application/vnd.openxmlformats-officedocument.presentationml.presentation", ".pptx"},
        {"application/zip", ".zip"},
    }};
    // The whole text must match exactly, including case, so "image/PNG" or a type followed by
    // parameters gets ".bin".
    if (mimeType)
        for (const auto& [mime, ext] : table)
            if (*mimeType == mime)
                return std::string(ext);
    return ".bin";
}

} // namespace quillora
