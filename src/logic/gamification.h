#pragma once

// Points, level, daily streak and badges derived from the learner's stored activity. Nothing of
// it is stored or sent: the dashboard recomputes it on every load.

#include "logic/clock.h"
#include "logic/course_structure.h"
#include "models/activity.h"

#include <cstdint>
#include <map>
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
    std::int64_t quizzesPassed = 0; // the quizzes the "firstQuiz" badge and the points count
    std::vector<GameBadge> badges; // always all seven, in a fixed order

    std::size_t earnedBadges() const;
};

// Each quiz's own pass threshold, by quiz id.
using PassThresholds = std::map<std::string, std::int64_t, std::less<>>;

// Active days are UTC calendar days: the first ten characters of every session's start, every
// attempt's end and every progress record's last access. A quiz counts as passed when its best
// attempt reaches its own threshold, the one every screen applies; a quiz that is not in
// `thresholds` (no longer offered) passes at 50.
GamificationStats computeGamification(const std::vector<Attempt>& attempts, TimePoint now,
                                      const std::vector<Progress>& progress,
                                      const std::vector<Session>& sessions,
                                      const PassThresholds& thresholds = {});

// The same from what a long history reduces to: the best percentage of each quiz attempted, and
// the timestamps (or their first ten characters) of the sessions' starts and the attempts' ends,
// in any order and repeated or not. The progress records are few and are given whole.
GamificationStats computeGamification(const BestPercentages& bestByQuiz,
                                      const std::vector<std::string>& activityTimes, TimePoint now,
                                      const std::vector<Progress>& progress,
                                      const PassThresholds& thresholds = {});

} // namespace quillora
