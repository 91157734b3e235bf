#pragma once

// Recognising embedded videos in lesson HTML, and the page to open for one. Videos are never
// played inside the application: the learner is sent to the video service's own page.

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The 11-character YouTube id of the first embed, watch, shorts or short-link address found
// anywhere in `text`, ignoring case.
std::optional<std::string> youtubeId(std::string_view text);

// The page to open for a video address: the watch page for a YouTube embed, the Vimeo page for a
// Vimeo player address, the address unchanged otherwise. Matching here is case-sensitive.
std::string watchUrl(std::string_view url);

} // namespace quillora
