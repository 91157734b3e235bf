#pragma once

#include "data/profile_backups.h"
#include "session/profile_transfer.h"

#include <string>
#include <vector>

namespace quillora {

// The profile's files: its backups, and the file a learner carries to another computer.
class ProfileFiles {
public:
    virtual ~ProfileFiles() = default;

    // The open profile's backups, newest first; empty while no registered profile is open.
    virtual std::vector<BackupEntry> profileBackups() = 0;
    // Replaces the open profile's database by its backup `name` and opens the profile again.
    // Throws when it cannot; the profile then opens again as it was.
    virtual BackupEntry restoreBackup(std::string name) = 0;
    // Writes the open profile's file into `folder`; returns the file's path. Throws.
    virtual std::string exportProfile(std::string folder) = 0;
    // Adds a profile file, or merges it into the same learner's profile (no profile is open).
    // Throws ProfileFileError for a refused file, other errors for storage failures.
    virtual ImportResult importProfile(std::string file) = 0;
};

} // namespace quillora
