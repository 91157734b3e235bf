#include "logic/video_links.h"

#include "logic/ascii_case.h"

namespace quillora {
namespace {

constexpr std::size_t kYoutubeIdLength = 11;

bool isIdChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The id that follows position `pos` of `text`, when 11 id characters are there.
std::optional<std::string> idAt(std::string_view text, std::size_t pos)
{
    if (pos + kYoutubeIdLength > text.size())
        return std::nullopt;
    for (std::size_t i = pos; i < pos + kYoutubeIdLength; ++i)
        if (!isIdChar(text[i]))
            return std::nullopt;
    return std::string(text.substr(pos, kYoutubeIdLength));
}

// The id after the earliest YouTube address prefix found in `haystack`; the id itself is read
// from `original`, which has the same byte positions (`haystack` may be its lower-case copy).
std::optional<std::string> firstYoutubeId(std::string_view haystack, std::string_view original,
                                          bool embedOnly)
{
    static constexpr std::string_view kAllPrefixes[] = {
        "youtube.com/embed/", "youtube.com/watch?v=", "youtube.com/shorts/", "youtu.be/"};
    const std::size_t prefixCount = embedOnly ? 1 : std::size(kAllPrefixes);
    for (std::size_t start = 0; start < haystack.size(); ++start) {
        for (std::size_t p = 0; p < prefixCount; ++p) {
            const std::string_view prefix = kAllPrefixes[p];
            if (haystack.substr(start).starts_with(prefix))
                if (auto id = idAt(original, start + prefix.size()))
                    return id;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> youtubeId(std::string_view text)
{
    const std::string lowered = asciiLower(text);
    return firstYoutubeId(lowered, text, false);
}

std::string watchUrl(std::string_view url)
{
    if (auto id = firstYoutubeId(url, url, true))
        return "https://www.youtube.com/watch?v=" + *id;

    constexpr std::string_view kVimeoPlayer = "player.vimeo.com/video/";
    for (std::size_t hit = url.find(kVimeoPlayer); hit != std::string_view::npos;
         hit = url.find(kVimeoPlayer, hit + 1)) {
        const std::size_t begin = hit + kVimeoPlayer.size();
        std::size_t end = begin;
        while (end < url.size() && isDigit(url[end]))
            ++end;
        if (end > begin)
            return "https://vimeo.com/" + std::string(url.substr(begin, end - begin));
    }
    return std::string(url);
}

} // namespace quillora
