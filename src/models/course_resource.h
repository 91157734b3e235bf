#pragma once

#include "models/localized_text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

enum class ResourceKind { file, link };

// "link" is a link; every other text (capitals included) is a file.
ResourceKind resourceKindFromJson(const std::string& text);

struct CourseResource {
    std::string id;
    std::string courseId;
    ResourceKind kind = ResourceKind::file;
    LocalizedText title;
    std::optional<LocalizedText> description;
    std::string url;
    std::optional<std::string> mimeType;
    std::optional<std::int64_t> sizeBytes;
    std::optional<std::string> checksum;
    std::int64_t version = 0;
    std::int64_t sortOrder = 0;
    bool deleted = false;

    static CourseResource fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CourseResource&) const = default;
};

// A stored resource with the absolute path of its downloaded file, if any.
struct LocalResource {
    CourseResource resource;
    std::optional<std::string> localPath;

    bool isDownloaded() const { return localPath.has_value(); }
    bool operator==(const LocalResource&) const = default;
};

} // namespace quillora
