#pragma once

// The ISO-8601 forms stored and sent by the application. Only these helpers format dates.

#include "logic/clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// UTC with milliseconds and "Z": 2024-03-05T14:07:09.120Z; microseconds only when not zero:
// 2024-03-05T14:07:09.120501Z.
std::string formatUtcIso(TimePoint t);

// Local time without zone designator, same precision rule: 2024-03-05T15:07:09.120.
std::string formatLocalIso(TimePoint t);

// Reads an ISO-8601 date-time: "YYYY-MM-DDTHH:MM[:SS[.fraction]]" with an optional "Z" or
// "+HH:MM"/"-HH:MM"; without a designator it is local time. A space may replace the "T".
std::optional<TimePoint> parseIsoDateTime(std::string_view text);

// Civil date of a time point, in UTC or in local time.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const CivilDate&) const = default;
    auto operator<=>(const CivilDate&) const = default;
};
CivilDate utcDate(TimePoint t);
CivilDate localDate(TimePoint t);

} // namespace quillora
