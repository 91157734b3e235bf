#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

// The registered learner of an open profile, as far as the root state needs it.
struct ProfileLearner {
    std::string id;
    std::string fullName;
    std::string phone;
    std::string matricule;
};

// One profile listed by the device's registry.
struct ProfileEntry {
    std::string id;
    std::string dbFile;
    std::optional<std::string> fullName;
    std::optional<std::string> matricule;
    std::optional<std::string> phone;
};

// The device's registry of profiles. Every change is saved at once; a failed save throws.
class ProfileDirectory {
public:
    virtual ~ProfileDirectory() = default;
    virtual std::optional<std::string> lang() const = 0;
    virtual void setLang(const std::string& code) = 0;
    virtual std::optional<ProfileEntry> active() const = 0;
    virtual std::vector<ProfileEntry> registered() const = 0;
    virtual std::optional<ProfileEntry> byId(const std::string& id) const = 0;
    virtual ProfileEntry firstProfile() const = 0;
    virtual ProfileEntry newProfile() const = 0;
    // Lists the profile with its learner's identity and makes it the active one.
    virtual void remember(const ProfileEntry& profile, const ProfileLearner& learner,
                          const QDateTime& now) = 0;
    virtual void clearActive() = 0;
    virtual void forget(const std::string& id) = 0;
};

// Everything that belongs to the one open profile: its database with the repository over it,
// its server client and its synchronisation worker.
class ProfileSession {
public:
    virtual ~ProfileSession() = default;
    virtual std::optional<std::string> setting(const std::string& key) = 0;
    virtual void writeSetting(const std::string& key, const std::string& value) = 0;
    // Seeds an empty database, fills the course cache and migrates old enrolments.
    virtual void prepareContent() = 0;
    virtual std::optional<ProfileLearner> currentLearner() = 0;
    // Unsynced attempts, progress records and study sessions.
    virtual int countPending() = 0;
    // One synchronisation run; throws when it fails.
    virtual QCoro::Task<> synchronise() = 0;
    // Whether the learner's global placement counts as done; `askServer` lets it recover an
    // earlier placement from the server.
    virtual QCoro::Task<bool> globalPlacementDone(std::optional<ProfileLearner> learner, bool askServer) = 0;
    // Stops a running synchronisation (bounded wait) and closes the database.
    virtual void close() = 0;
};

// Opens the registry and profiles of one data folder.
class ProfileBackend {
public:
    virtual ~ProfileBackend() = default;
    virtual std::unique_ptr<ProfileDirectory> loadDirectory() = 0;
    // Opens the database (with its recovery) and creates the profile's objects over it.
    virtual std::shared_ptr<ProfileSession> open(const std::string& dbFile) = 0;
    virtual void deleteDatabase(const std::string& dbFile) = 0;
};

} // namespace quillora
