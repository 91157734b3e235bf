#pragma once

// Carrying a profile to another computer: writing its profile file, and adding a profile file to
// this computer's profiles, or merging it into the same learner's profile already here.

#include "data/profile_merge.h"
#include "data/profile_registry.h"
#include "data/sqlite.h"
#include "session/profile_file.h"
#include "session/profile_session.h"

#include <string>

namespace quillora {

// Writes the profile file of `profile` to `destination` from its database `db` (open, possibly in
// use: the copy is taken with the online backup API). The file appears complete or not at all.
// Throws ProfileFileError (noLearner, unreadable) or the storage errors.
void exportProfile(sqlite::Connection& db, const LearnerProfile& profile, const std::string& server, TimePoint now,
                   const std::string& destination);

struct ImportResult {
    enum class Kind { added, merged };
    Kind kind = Kind::added;
    LearnerProfile profile; // as listed in this computer's registry
    MergeSummary merged;
};

// Reads the profile file at `file` into this computer's profiles, no profile being open. A learner
// unknown here is added as a new profile (not made the active one); the same learner (same
// profile id or learner id, same phone) is merged, after a backup of the profile here. Throws
// ProfileFileError for a file it refuses (nothing changed then) and the storage errors.
ImportResult importProfile(ProfileStorage& storage, ProfileRegistry& registry, const std::string& file);

} // namespace quillora
