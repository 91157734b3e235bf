#pragma once

// Demo data folders for the screenshot tour and the startup benchmark: a few registered profiles,
// the first one holding the seed programme and a learner with progress.

#include <string>

namespace quillora::demo {

struct DemoFolderOptions {
    // The first profile is opened automatically at start when set.
    bool firstProfileActive = false;
    // Unsynced attempts of the first learner, shown as the sync indicator's badge.
    int unsyncedAttempts = 3;
    // Years of history for the first learner, all of it sent already: this many attempts over the
    // programme's quizzes and study sessions over its lessons, spread over the past year, and two
    // progress records per module (enrolled in every one). What a busy learner's profile holds.
    int historyAttempts = 0;
    int historySessions = 0;
};

// Fills `dataDir` (created if missing, expected empty) with three registered profiles:
// Awa Ngono ("learning.db", placement done, progress and attempts), Jean-Paul Mbarga Essomba
// (registered, placement not taken) and Chantal Abena (no phone stored).
void buildDemoFolder(const std::string& dataDir, const DemoFolderOptions& options = {});

} // namespace quillora::demo
