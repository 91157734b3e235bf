#pragma once

#include "session/profile_network.h"
#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "data/seed_loader.h"
#include "data/sqlite.h"

#include <memory>
#include <optional>
#include <string>

namespace quillora {

// Everything that belongs to the one open profile: its database connection, the repository over
// it and its network side. Created by the opening of a profile, released by its closing.
class ProfileSession {
public:
    ProfileSession(sqlite::Connection db, const ProfileNetworkFactory& network);
    ~ProfileSession();
    ProfileSession(const ProfileSession&) = delete;
    ProfileSession& operator=(const ProfileSession&) = delete;

    sqlite::Connection& database() { return *m_db; }
    LearningRepository& repository() { return *m_repository; }
    ProfileNetwork& network() { return *m_network; }
    bool isOpen() const { return !m_closed; }

    std::optional<std::string> setting(const std::string& key);
    void writeSetting(const std::string& key, const std::string& value);
    // Seeds an empty database, fills the course cache and migrates old enrolments.
    void prepareContent(const AssetLoader& assets);
    std::optional<Learner> currentLearner();
    // At least one course is stored: the profile can be used before its first synchronisation.
    bool holdsProgramme();
    // Unsynced attempts, progress records and study sessions (enrolments are not counted).
    int countPending();

    // Stops the network side, then closes the database; later repository calls throw. The objects
    // themselves live on while a synchronisation still awaiting them holds the session.
    void close();

private:
    std::unique_ptr<sqlite::Connection> m_db;
    std::unique_ptr<LearningRepository> m_repository;
    std::unique_ptr<ProfileNetwork> m_network;
    bool m_closed = false;
};

// The registry and the profile databases of one data folder.
class ProfileStorage {
public:
    ProfileStorage(std::string dataDir, AssetLoader assets, ProfileNetworkFactory network);
    virtual ~ProfileStorage() = default;

    const std::string& dataDir() const { return m_dataDir; }
    const AssetLoader& assets() const { return m_assets; }
    // Throws when an existing registry file cannot be read.
    virtual ProfileRegistry loadRegistry();
    // Opens the database, recovering a damaged one, and creates the profile's objects over it.
    virtual std::shared_ptr<ProfileSession> open(const std::string& dbFile);
    virtual void deleteDatabase(const std::string& dbFile);

private:
    std::string m_dataDir;
    AssetLoader m_assets;
    ProfileNetworkFactory m_network;
};

} // namespace quillora
