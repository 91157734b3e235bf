#pragma once

// Reshapes the first demo profile of a copied data folder so that the dashboard and the account
// screen show one of their states in the screenshot tour.

#include <string>

namespace quillora::demo {

enum class DashboardState {
    allNew,     // enrolled in every module, nothing opened yet
    inProgress, // one module done, two under way, study time over the fortnight
    allDone,    // every enrolled module complete
    streak,     // a week of study in a row and most badges
};

void shapeDashboard(const std::string& dataDir, DashboardState state);

// Stores the peer-support links the server would send.
void addCommunityLinks(const std::string& dataDir);

} // namespace quillora::demo
