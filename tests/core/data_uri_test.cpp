/*
 * Checks the path from a data URI to usable content: splitting the header from the payload,
 * undoing percent escapes or Base64, and keeping results in a cache. The decoders return an empty
 * optional for malformed input, while the cache returns shared values, or a null pointer when the
 * computation fails. One test uses the caches shared by the whole process, and the last one uses a
 * cache from several threads at once.
 */
#include "logic/data_uri.h"

#include "logic/base64.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quillora {
namespace {

TEST(DataUri, DecodesSvgTextByItsHeader)
{
    EXPECT_EQ(decodeDataUri("data:image/svg+xml,%3Csvg%20a='1'%3E%C3%A9%3C/svg%3E"), "<svg a='1'>é</svg>");
    // A plus sign stays a plus sign; form decoding would turn it into a space.
    EXPECT_EQ(decodeDataUri("data:image/svg+xml;utf8,<svg/>+"), "<svg/>+");
    // "<svg>é</svg>" in Base64
    EXPECT_EQ(decodeDataUri("data:image/svg+xml;base64,PHN2Zz7DqTwvc3ZnPg=="), "<svg>é</svg>");
    // The same payload without its padding must give the same text.
    EXPECT_EQ(decodeDataUri("data:image/svg+xml;base64,PHN2Zz7DqTwvc3ZnPg"), "<svg>é</svg>");
    EXPECT_FALSE(decodeDataUri("data:image/svg+xml;base64"));   // no comma
    EXPECT_FALSE(decodeDataUri("data:image/svg+xml,%3Csvg%2")); // cut escape
    EXPECT_FALSE(decodeDataUri("data:image/svg+xml,%ZZ"));
    EXPECT_FALSE(decodeDataUri("data:image/svg+xml,%FF%FE")); // not UTF-8
    EXPECT_FALSE(decodeDataUri("data:image/svg+xml;base64,***"));
}

TEST(DataUri, DecodesBase64Bytes)
{
    // The hex escape ends before "P", which is no hex digit, so the first byte is 0x89 alone.
    const std::string png = "\x89PNG\r\n\x1a\n";
    EXPECT_EQ(decodeBase64DataUri("data:image/png;base64,iVBORw0KGgo="), png);
    EXPECT_EQ(decodeBase64DataUri("data:image/png;base64,"), "");
    EXPECT_FALSE(decodeBase64DataUri("data:image/png;base64,not base64!"));
    EXPECT_FALSE(decodeBase64DataUri("data:image/png;base64"));
}

TEST(Base64, AcceptsBothAlphabetsAndRefusesMalformedInput)
{
    // The URL alphabet writes - and _ where the standard one writes + and /, so both texts stand
    // for the same bytes.
    EXPECT_EQ(decodeBase64("-_8="), decodeBase64("+/8="));
    EXPECT_EQ(decodeBase64("YQ"), "a");
    EXPECT_EQ(decodeBase64("YWI="), "ab");
    // A lone "Y" carries six bits, less than one byte. The others have padding in the wrong place
    // or number, or a space within the text.
    for (const char* bad : {"Y", "YQ=a", "Y===", "YQ===", "YW I=", "=YQ"})
        EXPECT_FALSE(decodeBase64(bad)) << bad;
}

TEST(MemoCache, EvictsTheOldestInsertedEntryAndNeverStoresFailures)
{
    MemoCache<std::string> cache(kDataUriCacheCapacity);
    int computed = 0;
    auto get = [&](const std::string& key) {
        // The counter rises inside the computation, so it counts misses and not calls.
        return cache.getOrCompute(key, [&]() -> std::optional<std::string> {
            ++computed;
            return key;
        });
    };
    for (int i = 0; i < 32; ++i)
        get("uri" + std::to_string(i));
    get("uri0"); // a hit does not refresh the entry
    // 32 different keys were computed, and reading uri0 again was a hit.
    EXPECT_EQ(computed, 32);
    get("uri32");
    EXPECT_EQ(cache.size(), 32u);
    // uri32 is one entry too many, and uri0 goes because it was inserted first, although it was
    // read last.
    EXPECT_FALSE(cache.find("uri0"));
    EXPECT_TRUE(cache.find("uri1"));
    get("uri0");
    // uri32 was the 33rd computation and the evicted uri0 the 34th.
    EXPECT_EQ(computed, 34);

    // A failure yields a null pointer and takes no place in the cache, so the next request
    // computes it again.
    const auto failed = cache.getOrCompute("bad", [] { return std::optional<std::string>{}; });
    EXPECT_EQ(failed, nullptr);
    EXPECT_FALSE(cache.find("bad"));
}

TEST(MemoCache, ProcessWideCachesDecodeEachUriOnceAndSkipFailures)
{
    const std::string svg = "data:image/svg+xml,%3Csvg/%3E";
    const auto first = cachedSvgText(svg);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "<svg/>");
    EXPECT_EQ(cachedSvgText(svg), first); // the same stored value, not a new decode

    // The size is taken first because other tests in the same process may already have filled this
    // cache.
    const std::size_t before = imageBytesCache().size();
    EXPECT_EQ(cachedImageBytes("data:image/png;base64,%%%"), nullptr);
    EXPECT_EQ(imageBytesCache().size(), before);
}

TEST(MemoCache, IsSafeToShareBetweenThreads)
{
    MemoCache<std::string> cache(kDataUriCacheCapacity);
    // Threads only count here, and the check follows after they have been joined.
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // 50 possible keys against room for 32 keep the threads evicting one another's
                // entries. The factor t + 1 makes them walk the keys at different steps: for i =
                // 13 the first asks for k13 and the fourth for k2.
                const std::string key = "k" + std::to_string((i * (t + 1)) % 50);
                const auto value = cache.getOrCompute(key, [&] { return std::optional<std::string>(key); });
                if (!value || *value != key)
                    ++mismatches;
            }
        });
    }
    // Destroying a thread that is still joinable ends the program, and the size below has to be
    // read after the last insertion.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_LE(cache.size(), kDataUriCacheCapacity);
}

} // namespace
} // namespace quillora
