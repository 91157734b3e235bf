/*
 * Checks the conversion between instants and ISO 8601 text in both directions, and the shape of
 * new ids. Expected instants come from at(), which takes UTC calendar fields. Tests that read or
 * write text without an offset first name a zone through ZoneGuard, since such text has no fixed
 * meaning otherwise.
 */
#include "logic/ids.h"
#include "logic/iso_time.h"

#include "support/zone_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

using namespace quillora;
using namespace std::chrono;
using quillora::testing::ZoneGuard;

namespace {

TimePoint at(int y, unsigned m, unsigned d, int h, int mi, int s, int us = 0)
{
    // The fields are not checked, so callers must pass a real calendar date.
    return TimePoint{sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s} +
                     microseconds{us}};
}

} // namespace

TEST(IsoTime, UtcAndLocalForms)
{
    ZoneGuard zone("Africa/Douala"); // UTC+1, no daylight saving
    struct Case {
        TimePoint t;
        const char* utc;
        const char* local;
    };
    // Whole milliseconds are written with three digits and anything finer with six: 120000 µs
    // gives ".120", 120501 µs gives ".120501". The last case crosses into the next year in local
    // time only.
    const std::vector<Case> cases = {
        {at(2024, 3, 5, 14, 7, 9, 120000), "2024-03-05T14:07:09.120Z", "2024-03-05T15:07:09.120"},
        {at(2024, 3, 5, 14, 7, 9, 120501), "2024-03-05T14:07:09.120501Z", "2024-03-05T15:07:09.120501"},
        {at(2024, 12, 31, 23, 30, 0), "2024-12-31T23:30:00.000Z", "2025-01-01T00:30:00.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUtcIso(c.t), c.utc);
        EXPECT_EQ(formatLocalIso(c.t), c.local);
        EXPECT_EQ(parseIsoDateTime(c.utc), c.t) << c.utc;
        EXPECT_EQ(parseIsoDateTime(c.local), c.t) << c.local;
    }
    EXPECT_EQ(localDate(at(2024, 12, 31, 23, 30, 0)), (CivilDate{2025, 1, 1}));
    EXPECT_EQ(utcDate(at(2024, 12, 31, 23, 30, 0)), (CivilDate{2024, 12, 31}));
}

TEST(IsoTime, ParsesOffsetsAndRefusesGarbage)
{
    // The offset is taken off to reach UTC: 15:07:09+01:00 is 14:07:09Z.
    EXPECT_EQ(parseIsoDateTime("2024-03-05T15:07:09+01:00"), at(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(parseIsoDateTime("2024-02-29T00:00:00Z"), at(2024, 2, 29, 0, 0, 0));
    // Besides plain garbage, this covers 29 February in a common year, month 13, hour 25, a
    // decimal point with no digits after it, and text left over after a complete date.
    for (const char* bad : {"", "garbage", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z",
                            "2024-03-05T25:00Z", "2024-03-05T10:00:00.Z", "2024-03-05T10:00:00Zjunk"})
        EXPECT_FALSE(parseIsoDateTime(bad)) << bad;
}

// A date read from outside may say any year from 0000 to 9999: those the clock cannot hold are
// refused, never wrapped round into another instant.
TEST(IsoTime, RefusesDatesTheClockCannotHold)
{
    ZoneGuard zone("Africa/Douala");
    // For comparison, a signed 64-bit count of nanoseconds from 1970 spans roughly 1677 to 2262:
    // the years 1700 and 2200 below fit in it, 1600 and 4048 do not.
    for (const char* far : {"4048-02-01T10:00:00.000", "4048-02-01T10:00:00Z", "9999-12-31T23:59:59+01:00",
                            "0000-01-01T00:00:00Z", "1600-01-01T00:00:00"})
        EXPECT_FALSE(parseIsoDateTime(far)) << far;
    EXPECT_EQ(parseIsoDateTime("2200-06-01T00:00:00Z"), at(2200, 6, 1, 0, 0, 0));
    EXPECT_EQ(parseIsoDateTime("1700-06-01T01:00:00+01:00"), at(1700, 6, 1, 0, 0, 0));
    EXPECT_EQ(parseIsoDateTime("2200-06-01T01:00:00"), at(2200, 6, 1, 0, 0, 0));
}

TEST(Ids, NewIdIsVersion4Uuid)
{
    // The third group must start with the version digit 4, and the fourth with 8, 9, a or b, which
    // carry the variant bits. Upper-case digits do not match.
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string a = newId();
    EXPECT_TRUE(std::regex_match(a, uuid)) << a;
    EXPECT_NE(a, newId());
}
