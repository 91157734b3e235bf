#pragma once

// Points, level, daily streak and badges derived from the learner's stored activity. Nothing of
// it is stored or sent: the dashboard recomputes it on every load.

#include "logic/clock.h"
#include "models/activity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillora {

struct GameBadge {
    std::string id;   // its display name is the string key "badge." + id
    std::string icon; // icon name, drawn by the dashboard
    bool earned = false;
    bool operator==(const GameBadge&) const = default;
};

struct GamificationStats {
    static constexpr std::int64_t xpPerLevel = 100;

    std::int64_t xp = 0;
    std::int64_t level = 1;
    std::int64_t xpInLevel = 0;
    std::int64_t streak = 0;       // consecutive active UTC days ending today or yesterday
    std::vector<GameBadge> badges; // always all seven, in a fixed order

    std::size_t earnedBadges() const;
};

// Active days are UTC calendar days: the first ten characters of every session's start, every
// attempt's end and every progress record's last access. Quizzes count as passed at 50 % here,
// whatever their own threshold.
GamificationStats computeGamification(const std::vector<Attempt>& attempts, TimePoint now,
                                      const std::vector<Progress>& progress,
                                      const std::vector<Session>& sessions);

} // namespace quillora
