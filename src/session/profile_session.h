#pragma once

#include "session/profile_network.h"
#include "data/learning_repository.h"
#include "data/profile_backups.h"
#include "data/profile_registry.h"
#include "data/seed_loader.h"
#include "data/sqlite.h"
#include "sync/resource_downloads.h"

#include <QThreadPool>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace quillora {

// Runs `job` away from the interface thread; the future says when it has ended.
using BackgroundStart = std::function<std::future<void>(std::function<void()> job)>;

// Where and when an open profile's database is backed up.
struct SessionBackups {
    const ProfileBackups* store = nullptr; // none: no automatic backups
    std::string dbFile;
    const Clock* clock = nullptr;
    // Where the automatic backup runs; empty: a thread of its own.
    BackgroundStart start;
};

// A profile's database as the opening found it (healthy, at the current version), the repository
// over it, and the backup it was restored from when the file was found damaged. Made on any thread,
// then handed to the one that uses it.
struct OpenedDatabase {
    std::unique_ptr<sqlite::Connection> db;
    std::unique_ptr<LearningRepository> repository;
    std::optional<BackupEntry> restoredFrom;
};

// Everything that belongs to the one open profile: its database connection, the repository over
// it and its network side. Created by the opening of a profile, released by its closing.
class ProfileSession {
public:
    ProfileSession(OpenedDatabase opened, const ProfileNetworkFactory& network, SessionBackups backups = {});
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
    // At least one course is stored: the profile can be used before its first synchronisation.
    bool holdsProgramme();
    // Unsynced attempts, progress records and study sessions (enrolments are not counted).
    int countPending();

    // The database was found damaged at opening and this backup was put in its place.
    const std::optional<BackupEntry>& restoredFrom() const { return m_restoredFrom; }
    // A backup of the database as it is now. Throws; earlier backups stay as they were.
    BackupEntry backUpNow();
    // The automatic backup while the profile stays open: due when a learner is registered and the
    // last one is a day old. It copies the whole file, so it runs away from the interface thread
    // over a connection of its own; says whether one was started. Failures are logged, never
    // thrown.
    // `taken` is called on the backup's own thread once it is listed.
    bool backUpIfDue(std::function<void()> taken = {});
    // An automatic backup started by backUpIfDue() is still running.
    bool backingUp() const;
    // The next close takes no backup (the database is about to be replaced by one).
    void skipBackupAtClose() { m_backUpAtClose = false; }

    // Waits for the background reads, stops the downloads and the network side, backs the
    // database up (when a learner is registered), then closes it; later repository calls throw.
    // The objects themselves live on while a synchronisation still awaiting them holds the session.
    void close();

private:
    bool backUpLogged();
    void waitForBackup();

    SessionBackups m_backups;
    std::optional<BackupEntry> m_restoredFrom;
    bool m_backUpAtClose = true;
    std::unique_ptr<sqlite::Connection> m_db;
    std::unique_ptr<LearningRepository> m_repository;
    std::unique_ptr<ProfileNetwork> m_network;
    std::unique_ptr<ResourceDownloads> m_downloads;
    bool m_closed = false;
    std::future<void> m_backup;
    // Last: destroyed first, which waits for any read still running.
    QThreadPool m_reads;
};

// The registry and the profile databases of one data folder.
class ProfileStorage {
public:
    ProfileStorage(std::string dataDir, AssetLoader assets, ProfileNetworkFactory network,
                   const Clock& clock = SystemClock::instance());
    virtual ~ProfileStorage() = default;

    const std::string& dataDir() const { return m_dataDir; }
    const AssetLoader& assets() const { return m_assets; }
    const Clock& clock() const { return *m_clock; }
    const ProfileBackups& backups() const { return m_backups; }
    // The server this computer's profiles synchronise with; a profile file names it, and one made
    // for another server is refused. Empty: not checked.
    const std::string& server() const { return m_server; }
    void setServer(std::string server) { m_server = std::move(server); }

    // Where the sessions' automatic backups run (tests hold them back); empty: a thread each.
    void setBackupStart(BackgroundStart start) { m_backupStart = std::move(start); }

    // Throws when an existing registry file cannot be read.
    virtual ProfileRegistry loadRegistry();
    // Opens the database and creates the profile's objects over it. A damaged database is moved
    // aside and replaced by its newest healthy backup, else by an empty one.
    virtual std::shared_ptr<ProfileSession> open(const std::string& dbFile);
    // The two halves of open(). The first, which reads the whole file for its health check, works
    // on files only and may run on any thread while the storage lives (the repository it returns
    // may be used there before it is handed over); the second makes the profile's objects on the
    // thread that will use them.
    OpenedDatabase openDatabase(const std::string& dbFile) const;
    std::shared_ptr<ProfileSession> sessionOver(const std::string& dbFile, OpenedDatabase opened);
    // Deletes the profile's database and its backups.
    virtual void deleteDatabase(const std::string& dbFile);
    // Replaces the closed profile's database by its backup `name` (the current state is backed
    // up first). Throws, leaving the database as it was.
    BackupEntry restoreBackup(const std::string& dbFile, const std::string& name);
    std::string databasePath(const std::string& dbFile) const;

private:
    std::string m_dataDir;
    AssetLoader m_assets;
    ProfileNetworkFactory m_network;
    const Clock* m_clock;
    ProfileBackups m_backups;
    BackgroundStart m_backupStart;
    std::string m_server;
};

} // namespace quillora
