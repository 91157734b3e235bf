#pragma once

#include "session/profile_network.h"
#include "data/learning_repository.h"
#include "data/profile_registry.h"
#include "data/seed_loader.h"
#include "data/sqlite.h"
#include "sync/resource_downloads.h"

#include <QThreadPool>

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
    // Where the screens run their reads away from the interface thread, each over a read-only
    // connection of its own. Closing waits for them, so that none outlives the profile.
    QThreadPool& backgroundReads() { return m_reads; }
    // The profile's resource downloads, which outlive the page that started them; null when the
    // profile talks to no server or is closed.
    ResourceDownloads* resourceDownloads();

    std::optional<std::string> setting(const std::string& key);
    void writeSetting(const std::string& key, const std::string& value);
    // Seeds an empty database, fills the course cache and migrates old enrolments.
    void prepareContent(const AssetLoader& assets);
    std::optional<Learner> currentLearner();
    // Unsynced attempts, progress records and study sessions (enrolments are not counted).
    int countPending();

    // Waits for the background reads, stops the downloads and the network side, then closes the
    // database; later
    // repository calls throw. The objects
    // themselves live on while a synchronisation still awaiting them holds the session.
    void close();

private:
    std::unique_ptr<sqlite::Connection> m_db;
    std::unique_ptr<LearningRepository> m_repository;
    std::unique_ptr<ProfileNetwork> m_network;
    std::unique_ptr<ResourceDownloads> m_downloads;
    bool m_closed = false;
    // Last: destroyed first, which waits for any read still running.
    QThreadPool m_reads;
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
