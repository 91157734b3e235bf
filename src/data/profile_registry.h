#pragma once

#include "logic/clock.h"
#include "models/learner.h"
#include "models/localized_text.h"

#include <optional>
#include <string>
#include <vector>

namespace quillora {

inline constexpr const char* kRegistryFileName = "profils.json";
inline constexpr const char* kFirstProfileDbFile = "learning.db";

struct LearnerProfile {
    std::string id;
    std::string dbFile; // a plain file name in the data folder
    std::optional<std::string> fullName;
    std::optional<std::string> matricule;
    std::optional<std::string> phone;
    std::optional<TimePoint> lastUsedAt;

    LearnerProfile withLearner(const Learner& learner, TimePoint time) const;

    // Throws DecodeError on a missing or mistyped id/dbFile, and on a dbFile that is not a plain
    // file name (a registry edited by hand must not make the application open or delete files
    // outside its folder).
    static LearnerProfile fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const LearnerProfile&) const = default;
};

// Reads and writes "profils.json". Writing is atomic: a crash leaves the old or the new file.
class FileProfileStore {
public:
    explicit FileProfileStore(std::string path) : path_(std::move(path)) {}
    static FileProfileStore inFolder(const std::string& dataDir);

    const std::string& path() const { return path_; }
    // The whole text, or none when the file does not exist. Throws on a read error.
    std::optional<std::string> read() const;
    // Writes "<path>.tmp", syncs it to disk, renames it over the file and syncs the folder
    // (replaceFileDurably).
    // Every failure, a failed sync included, is thrown.
    void write(const std::string& text) const;

private:
    std::string path_;
};

class ProfileRegistry {
public:
    explicit ProfileRegistry(FileProfileStore store) : store_(std::move(store)) {}

    // Never fails on damaged content: what was read before the fault is kept. Throws only when
    // an existing file cannot be read.
    static ProfileRegistry load(FileProfileStore store);
    void save() const;

    const std::vector<LearnerProfile>& profiles() const { return profiles_; }
    const std::optional<std::string>& activeId() const { return active_; }
    const std::optional<std::string>& lang() const { return lang_; }
    void setLang(std::optional<std::string> lang) { lang_ = std::move(lang); }

    LearnerProfile firstProfile() const;
    // Profiles with a learner, most recently used first.
    std::vector<LearnerProfile> registered() const;
    // Whether registered() would list anyone, without copying or sorting.
    bool hasRegistered() const;
    std::optional<LearnerProfile> active() const;
    std::optional<LearnerProfile> byId(const std::string& id) const;

    void remember(const LearnerProfile& profile);
    // Lists the profile (replacing one with the same id) without making it the active one: a
    // profile brought from another computer waits in the picker.
    void add(const LearnerProfile& profile);
    void setActive(std::optional<std::string> id);
    void forget(const std::string& id);
    static LearnerProfile newProfile();

    std::string toJsonText() const;

private:
    FileProfileStore store_;
    std::vector<LearnerProfile> profiles_;
    std::optional<std::string> active_;
    std::optional<std::string> lang_;
};

// Same phone when the last n digits match, n being the shorter digit count, at least 8.
bool samePhone(std::string_view a, std::string_view b);

} // namespace quillora
