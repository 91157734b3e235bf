#include "session/profile_session.h"

#include "api/api_client.h"
#include "data/database.h"
#include "logging/log_categories.h"

#include <filesystem>

namespace quillora {

namespace {

QString fileId(const std::string& dbFile)
{
    return QString::fromStdString(dbFile);
}

BackupEntry takeLogged(const ProfileBackups& store, sqlite::Connection& db, const std::string& dbFile, TimePoint now)
{
    BackupEntry entry = store.take(db, dbFile, now);
    qCInfo(lcStorage).noquote() << "backup of" << fileId(dbFile) << "taken:" << QString::fromStdString(entry.name)
                                << entry.sizeBytes << "bytes";
    return entry;
}

void logFailedBackup(const std::string& dbFile, const std::exception& e)
{
    qCWarning(lcStorage).noquote() << "backup of" << fileId(dbFile) << "failed, earlier backups kept:" << e.what();
}

std::future<void> startOnThread(std::function<void()> job)
{
    return std::async(std::launch::async, std::move(job));
}

} // namespace

ProfileSession::ProfileSession(OpenedDatabase opened, const ProfileNetworkFactory& network, SessionBackups backups)
    : m_backups(std::move(backups)), m_restoredFrom(std::move(opened.restoredFrom)), m_db(std::move(opened.db)),
      m_repository(std::move(opened.repository))
{
    m_network = network(*m_repository, m_db->path());
}

ProfileSession::~ProfileSession()
{
    close();
}

std::optional<std::string> ProfileSession::setting(const std::string& key)
{
    return repository().getSetting(key);
}

void ProfileSession::writeSetting(const std::string& key, const std::string& value)
{
    repository().setSetting(key, value);
}

void ProfileSession::prepareContent(const AssetLoader& assets)
{
    prepareProfileContent(repository(), assets);
}

std::optional<Learner> ProfileSession::currentLearner()
{
    return repository().getCurrentLearner();
}

bool ProfileSession::holdsProgramme()
{
    const auto courses = repository().listCourses();
    return courses && !courses->empty();
}

int ProfileSession::countPending()
{
    return static_cast<int>(repository().countUnsyncedActivity());
}

BackupEntry ProfileSession::backUpNow()
{
    if (!m_backups.store)
        throw std::logic_error("this profile is not backed up");
    // One backup at a time: two taken in the same millisecond would share a name.
    waitForBackup();
    const Clock& clock = m_backups.clock ? *m_backups.clock : SystemClock::instance();
    return takeLogged(*m_backups.store, *m_db, m_backups.dbFile, clock.now());
}

bool ProfileSession::backUpLogged()
{
    try {
        backUpNow();
        return true;
    } catch (const std::exception& e) {
        logFailedBackup(m_backups.dbFile, e);
    }
    return false;
}

bool ProfileSession::backingUp() const
{
    return m_backup.valid() && m_backup.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void ProfileSession::waitForBackup()
{
    if (!m_backup.valid())
        return;
    try {
        m_backup.get();
    } catch (...) {
        // The job logs its own failures; one that did not even start has nothing to undo.
    }
}

bool ProfileSession::backUpIfDue(std::function<void()> taken)
{
    if (!m_backups.store || m_closed || backingUp())
        return false;
    const Clock& clock = m_backups.clock ? *m_backups.clock : SystemClock::instance();
    const TimePoint now = clock.now();
    try {
        if (!m_backups.store->isDue(m_backups.dbFile, now) || !repository().getCurrentLearner())
            return false;
    } catch (const std::exception& e) {
        qCWarning(lcStorage).noquote() << "backup of" << fileId(m_backups.dbFile) << "not checked:" << e.what();
        return false;
    }
    waitForBackup();
    // The job holds copies only, and the session waits for it before it closes. Its read-only
    // connection copies the database as of one commit while this one goes on writing (WAL), and
    // the copy is renamed into place only once complete: a backup cut short by the end of the
    // process is never listed.
    m_backup = (m_backups.start ? m_backups.start : startOnThread)(
        [store = m_backups.store, dbFile = m_backups.dbFile, path = m_db->path(), now, taken = std::move(taken)] {
            try {
                sqlite::Connection source = openDatabaseForReading(path);
                takeLogged(*store, source, dbFile, now);
            } catch (const std::exception& e) {
                logFailedBackup(dbFile, e);
                return;
            }
            if (taken)
                taken();
        });
    return true;
}

void ProfileSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // A read takes a moment; one still running when the file is deleted (a forgotten profile)
    // must not be left to fail half-way or hold the file open on systems that forbid deleting it.
    m_reads.waitForDone();
    waitForBackup();
    m_downloads.reset();
    m_network->stop();
    if (m_backups.store && m_backUpAtClose) {
        // A profile nobody registered in holds nothing of a learner's: it is not kept.
        bool hasLearner = false;
        try {
            hasLearner = repository().getCurrentLearner().has_value();
        } catch (...) {
        }
        if (hasLearner)
            backUpLogged();
    }
    m_db->close();
}

ResourceDownloads* ProfileSession::resourceDownloads()
{
    if (!m_downloads && !m_closed)
        if (ApiClient* api = m_network->api())
            m_downloads = std::make_unique<ResourceDownloads>(*m_repository, *api, m_db->path());
    return m_downloads.get();
}

ProfileStorage::ProfileStorage(std::string dataDir, AssetLoader assets, ProfileNetworkFactory network,
                               const Clock& clock)
    : m_dataDir(std::move(dataDir)), m_assets(std::move(assets)), m_network(std::move(network)), m_clock(&clock),
      m_backups(m_dataDir)
{
}

ProfileRegistry ProfileStorage::loadRegistry()
{
    return ProfileRegistry::load(FileProfileStore::inFolder(m_dataDir));
}

std::shared_ptr<ProfileSession> ProfileStorage::open(const std::string& dbFile)
{
    return sessionOver(dbFile, openDatabase(dbFile));
}

OpenedDatabase ProfileStorage::openDatabase(const std::string& dbFile) const
{
    std::optional<BackupEntry> restored;
    sqlite::Connection db = openAppDatabase(m_dataDir, dbFile, {}, [&](const std::string& path) {
        qCWarning(lcStorage).noquote() << "database" << fileId(dbFile) << "damaged, moved aside";
        restored = m_backups.restoreNewestHealthy(dbFile, path);
        if (restored)
            qCWarning(lcStorage).noquote() << "database" << fileId(dbFile) << "restored from the backup"
                                           << QString::fromStdString(restored->name);
        else
            qCWarning(lcStorage).noquote() << "database" << fileId(dbFile) << "has no usable backup: starts empty";
        return restored.has_value();
    });
    auto connection = std::make_unique<sqlite::Connection>(std::move(db));
    auto repository = std::make_unique<LearningRepository>(*connection);
    return OpenedDatabase{std::move(connection), std::move(repository), std::move(restored)};
}

std::shared_ptr<ProfileSession> ProfileStorage::sessionOver(const std::string& dbFile, OpenedDatabase opened)
{
    return std::make_shared<ProfileSession>(std::move(opened), m_network,
                                            SessionBackups{&m_backups, dbFile, m_clock, m_backupStart});
}

void ProfileStorage::deleteDatabase(const std::string& dbFile)
{
    // The backups go even when the database itself cannot: they hold the same learner's data.
    std::exception_ptr failure;
    try {
        deleteAppDatabase(m_dataDir, dbFile);
    } catch (...) {
        failure = std::current_exception();
    }
    m_backups.removeAll(dbFile);
    if (failure)
        std::rethrow_exception(failure);
}

BackupEntry ProfileStorage::restoreBackup(const std::string& dbFile, const std::string& name)
{
    BackupEntry entry = m_backups.restore(dbFile, name, databasePath(dbFile), m_clock->now());
    qCInfo(lcStorage).noquote() << "database" << fileId(dbFile) << "replaced by the backup"
                                << QString::fromStdString(name);
    return entry;
}

std::string ProfileStorage::databasePath(const std::string& dbFile) const
{
    return (std::filesystem::path(m_dataDir) / dbFile).string();
}

} // namespace quillora
