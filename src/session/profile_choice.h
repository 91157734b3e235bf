#pragma once

#include "data/profile_registry.h"

#include <optional>
#include <string>

namespace quillora {

// Which profile a start opens, for the application and the command-line companion alike.
struct ProfileChoice {
    // The profile to open; empty when the registry could not be read (the first profile's file
    // then opens without being remembered) or when the learner picks.
    std::optional<LearnerProfile> profile;
    // The profile is listed in the registry (a learner registered in it).
    bool registered = false;
    // Several learners use this computer and none is signed in: the learner picks.
    bool learnerPicks = false;

    // The database file that opens: the profile's, or the first profile's.
    std::string dbFile() const { return profile ? profile->dbFile : std::string(kFirstProfileDbFile); }
};

// The signed-in profile; else, while nobody has registered, the first profile (new or not);
// else the learner picks. Without a registry, the first profile's file.
ProfileChoice chooseProfileToOpen(const std::optional<ProfileRegistry>& registry);

} // namespace quillora
