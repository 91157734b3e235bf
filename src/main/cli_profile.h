#pragma once

#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "data/sqlite.h"

#include <QLockFile>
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

// The lock the application takes on its data folder: the companion never works on a profile
// that a running application has open.
class DataFolderLock {
public:
    explicit DataFolderLock(const QString& dataDir); // throws CliError when held elsewhere

private:
    std::unique_ptr<QLockFile> lock_;
};

// The registry of the data folder; none with a warning on stderr when it cannot be read (the
// application then opens "learning.db" without a profile, and so does the companion).
std::optional<ProfileRegistry> loadRegistry(const QString& dataDir);

struct ChosenProfile {
    LearnerProfile profile;
    bool registered = false; // false: a new first profile, which the registry lists once it has a learner
};

// The profile named, else the active one, else the first one. An unknown id is a CliError with
// exit code 2.
ChosenProfile chooseProfile(const std::optional<ProfileRegistry>& registry, const std::optional<QString>& id);

// "learning.db (profile <id>)", or "learning.db (new profile)".
std::string describe(const ChosenProfile& chosen);

// A profile opened as the application opens it, up to the first content, the course cache and
// the enrolment migration.
struct OpenedProfile {
    ChosenProfile chosen;
    sqlite::Connection db;
    std::unique_ptr<LearningRepository> repository;
};

std::unique_ptr<OpenedProfile> openProfile(const QString& dataDir, const ChosenProfile& chosen);

} // namespace quillora::cli
