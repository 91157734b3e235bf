/*
 * Tests two separate rules for video addresses: finding a YouTube id anywhere in a text, and
 * turning an embed address into the page to open. The id search ignores case in the host and path,
 * whereas the page rewriting does not.
 */
#include "logic/video_links.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(VideoLinks, RecognisesYoutubeIdsAnywhereIgnoringCase)
{
    struct Case {
        const char* text;
        std::optional<std::string> id;
    };
    // An id has 11 characters and keeps its own case. In the text with two links, "short" has too
    // few, so the search goes on and takes the second.
    const Case cases[] = {
        {"https://www.youtube.com/embed/dQw4w9WgXcQ?rel=0", "dQw4w9WgXcQ"},
        {"http://m.youtube.com/watch?v=a_b-C1d2E3f&t=10", "a_b-C1d2E3f"},
        {"youtube.com/shorts/AbCdEfGhIjK", "AbCdEfGhIjK"},
        {"https://youtu.be/AbCdEfGhIjK", "AbCdEfGhIjK"},
        {"HTTPS://WWW.YOUTUBE.COM/EMBED/DQW4W9WGXCQ", "DQW4W9WGXCQ"},
        {"https://youtu.be/AbCdEfGhIj", std::nullopt}, // only 10 characters
        {"https://www.youtube.com/channel/UCabcdefghijk", std::nullopt},
        {"https://vimeo.com/123456", std::nullopt},
        {"voir youtu.be/short et youtu.be/AbCdEfGhIjK", "AbCdEfGhIjK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(youtubeId(c.text), c.id) << c.text;
}

TEST(VideoLinks, OpensEmbedsOnTheirServicePageAndEverythingElseUnchanged)
{
    struct Case {
        const char* url;
        const char* opened;
    };
    // The id alone survives the rewriting: start=5 and h=abc are dropped. Addresses that are not a
    // recognised embed, relative paths included, come back as given.
    const Case cases[] = {
        {"https://www.youtube-nocookie.com/embed/x", "https://www.youtube-nocookie.com/embed/x"},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ?start=5", "https://www.youtube.com/watch?v=dQw4w9WgXcQ"},
        {"https://player.vimeo.com/video/76979871?h=abc", "https://vimeo.com/76979871"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "https://www.youtube.com/watch?v=dQw4w9WgXcQ"},
        {"https://youtu.be/dQw4w9WgXcQ", "https://youtu.be/dQw4w9WgXcQ"},
        // Matching is case-sensitive here: a capitalised embed address is opened as it is.
        {"HTTPS://WWW.YOUTUBE.COM/EMBED/DQW4W9WGXCQ", "HTTPS://WWW.YOUTUBE.COM/EMBED/DQW4W9WGXCQ"},
        {"videos/intro.mp4", "videos/intro.mp4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(watchUrl(c.url), c.opened) << c.url;
}

} // namespace
} // namespace quillora
