/*
 * Converts time points to ISO-8601 text and civil dates, and parses such text back into time
 * points. On the way out, a time point is split into whole seconds and microseconds, the seconds
 * are broken into calendar fields in UTC or local time, and the fields are printed or returned as
 * a date. On the way in, the text is read by position, its fields are range-checked, and the
 * result is built from UTC when a designator is present or through the C library's local time when
 * it is not.
 */
#include "logic/iso_time.h"

#include <cstdio>
#include <ctime>

namespace quillora {
namespace {

using namespace std::chrono;

std::string format(const std::tm& tm, long micros, const char* zone)
{
    char buf[64];
    const int millis = static_cast<int>(micros / 1000);
    const int rest = static_cast<int>(micros % 1000);
    // Microseconds are printed as two groups of three digits, so 120501 gives millis 120 and rest
    // 501, written ".120501"; with rest 0 only ".120" is written.
    if (rest == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis, zone);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%03d%s", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis, rest, zone);
    return buf;
}

void split(TimePoint t, std::time_t& seconds, long& micros)
{
    const auto us = time_point_cast<microseconds>(t).time_since_epoch().count();
    auto secs = us / 1'000'000;
    auto rem = us % 1'000'000;
    // Division truncates toward zero, so times before 1970 leave a negative remainder. Borrowing
    // one second keeps micros in 0 to 999999: -1 µs becomes second -1 with 999999 µs, printed in
    // UTC as 23:59:59.999999 on 1969-12-31.
    if (rem < 0) {
        rem += 1'000'000;
        secs -= 1;
    }
    seconds = static_cast<std::time_t>(secs);
    micros = static_cast<long>(rem);
}

std::tm utcTm(TimePoint t, long& micros)
{
    std::time_t secs = 0;
    split(t, secs, micros);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return tm;
}

std::tm localTm(TimePoint t, long& micros)
{
    std::time_t secs = 0;
    split(t, secs, micros);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return tm;
}

bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out)
{
    // The length is checked before any character is read, so callers may pass a position near or
    // past the end of the text.
    if (pos + n > s.size())
        return false;
    out = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// The instant `sinceEpoch` plus `micros`, or none when the clock's type cannot hold it (about the
// years 1678 to 2261 with nanoseconds): a date read from outside may lie anywhere in 0000 to 9999.
std::optional<TimePoint> representable(seconds sinceEpoch, long micros)
{
    // One second is held back from the limit so that adding a fraction below one second cannot
    // overflow the clock's type.
    constexpr seconds kLimit = duration_cast<seconds>(TimePoint::duration::max()) - seconds{1};
    if (sinceEpoch > kLimit || sinceEpoch < -kLimit)
        return std::nullopt;
    return TimePoint{duration_cast<TimePoint::duration>(sinceEpoch) + microseconds{micros}};
}

} // namespace

std::string formatUtcIso(TimePoint t)
{
    long micros = 0;
    const std::tm tm = utcTm(t, micros);
    return format(tm, micros, "Z");
}

std::string formatLocalIso(TimePoint t)
{
    long micros = 0;
    const std::tm tm = localTm(t, micros);
    return format(tm, micros, "");
}

std::optional<TimePoint> parseIsoDateTime(std::string_view s)
{
    int y, mo, d, h = 0, mi = 0, sec = 0;
    // The order matters: the size test comes before s[4] and s[7] are read.
    if (!digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
        !digits(s, 8, 2, d))
        return std::nullopt;
    std::size_t pos = 10;
    long micros = 0;
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        if (!digits(s, pos + 1, 2, h) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
            !digits(s, pos + 4, 2, mi))
            return std::nullopt;
        pos += 6;
        if (pos < s.size() && s[pos] == ':') {
            if (!digits(s, pos + 1, 2, sec))
                return std::nullopt;
            pos += 3;
            if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
                ++pos;
                // Each digit is worth a tenth of the one before: ".12" gives 100000 + 20000 =
                // 120000 µs. After six digits the scale is 0, so further digits are consumed but
                // dropped, not rounded.
                long scale = 100000;
                const std::size_t start = pos;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    micros += (s[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
                // A point or comma must be followed by at least one digit.
                if (pos == start)
                    return std::nullopt;
            }
        }
    }
    // Second 60 is accepted, as leap seconds are written; the arithmetic below carries it into the
    // next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60)
        return std::nullopt;
    const auto ymd = year_month_day{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches days the range check lets through, such as 30 February.
    if (!ymd.ok())
        return std::nullopt;

    std::optional<seconds> offset; // east of UTC
    // Whatever follows the date or time must be a complete designator that ends the text; any
    // other trailing character rejects it.
    if (pos < s.size()) {
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
            offset = seconds{0};
        } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
            int oh, om;
            if (!digits(s, pos + 1, 2, oh) || !digits(s, pos + 4, 2, om))
                return std::nullopt;
            offset = seconds{(oh * 3600 + om * 60) * (s[pos] == '-' ? -1 : 1)};
        } else {
            return std::nullopt;
        }
    }
    if (offset) {
        // The offset is subtracted because it is measured east of UTC: 14:00+02:00 has an offset
        // of 7200 s and becomes 12:00 UTC.
        const auto base = sys_days{ymd} + hours{h} + minutes{mi} + seconds{sec} - *offset;
        return representable(base.time_since_epoch(), micros);
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    // A negative value makes mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const std::time_t secs = std::mktime(&tm);
    return representable(seconds{secs}, micros);
}

CivilDate utcDate(TimePoint t)
{
    long micros = 0;
    const std::tm tm = utcTm(t, micros);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

CivilDate localDate(TimePoint t)
{
    long micros = 0;
    const std::tm tm = localTm(t, micros);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

} // namespace quillora
