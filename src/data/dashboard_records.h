#pragma once

// Reads what the dashboard's figures are computed from, away from the interface, so that a
// learner with a year of records does not freeze the window.

#include "data/learning_repository.h"
#include "logic/clock.h"
#include "logic/dashboard_figures.h"

#include <string>

namespace quillora {

DashboardRecords readDashboardRecords(LearningRepository& repository, TimePoint now);

// Opens its own read-only connection to the profile's database, reads and computes. Safe on any
// thread; throws, and leaves no file behind, when the database is gone.
DashboardFigures loadDashboardFigures(const std::string& databasePath, TimePoint now);

} // namespace quillora
