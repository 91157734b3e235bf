#pragma once

#include "data/profile_registry.h"
#include "session/data_folder_lock.h"
#include "session/profile_choice.h"
#include "session/profile_session.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace quillora::cli {

// A failure the user can act on; printed as it is, exit code `exitCode`.
struct CliError {
    std::string message;
    int exitCode = 1;
};

// Takes the application's lock on the data folder: the companion never works on a profile that a
// running application has open. Throws CliError when it cannot.
std::unique_ptr<DataFolderLock> lockDataFolder(const QString& dataDir);

// The registry of the data folder; none with a warning on stderr when it cannot be read (the
// application then opens "learning.db" without a profile, and so does the companion).
std::optional<ProfileRegistry> loadRegistry(const QString& dataDir);

// The profile named, else the one the application would open. The companion has no picker: when
// the application would let the learner pick, a profile must be named. An unknown id, or none
// where one is needed, is a CliError with exit code 2.
ProfileChoice chooseProfile(const std::optional<ProfileRegistry>& registry, const std::optional<QString>& id);

// "learning.db (profile <id>)", or "learning.db (new profile)".
std::string describe(const ProfileChoice& chosen);

// The data folder's profiles as the application sees them, talking to no server (the sync command
// runs its own worker); `server` is the server profile files are checked against.
std::unique_ptr<ProfileStorage> profileStorage(const QString& dataDir, const QString& server = {});

// A profile opened as the application opens it, up to the first content, the course cache and
// the enrolment migration. The companion takes no backup when it closes the profile: support
// staff ask for one with the backup command.
struct OpenedProfile {
    ProfileChoice chosen;
    std::unique_ptr<ProfileStorage> storage;
    std::shared_ptr<ProfileSession> session;
};

std::unique_ptr<OpenedProfile> openProfile(const QString& dataDir, const ProfileChoice& chosen);

} // namespace quillora::cli
