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

} // namespace

ProfileSession::ProfileSession(sqlite::Connection db, const ProfileNetworkFactory& network, SessionBackups backups,
                               std::optional<BackupEntry> restoredFrom)
    : m_backups(std::move(backups)), m_restoredFrom(std::move(restoredFrom)),
      m_db(std::make_unique<sqlite::Connection>(std::move(db))),
      m_repository(std::make_unique<LearningRepository>(*m_db))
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
    const Clock& clock = m_backups.clock ? *m_backups.clock : SystemClock::instance();
    BackupEntry entry = m_backups.store->take(*m_db, m_backups.dbFile, clock.now());
    qCInfo(lcStorage).noquote() << "backup of" << fileId(m_backups.dbFile) << "taken:"
                                << QString::fromStdString(entry.name) << entry.sizeBytes << "bytes";
    return entry;
}

bool ProfileSession::backUpLogged()
{
    try {
        backUpNow();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcStorage).noquote() << "backup of" << fileId(m_backups.dbFile)
                                       << "failed, earlier backups kept:" << e.what();
    }
    return false;
}

bool ProfileSession::backUpIfDue()
{
    if (!m_backups.store || m_closed)
        return false;
    try {
        const Clock& clock = m_backups.clock ? *m_backups.clock : SystemClock::instance();
        if (!m_backups.store->isDue(m_backups.dbFile, clock.now()) || !repository().getCurrentLearner())
            return false;
    } catch (const std::exception& e) {
        qCWarning(lcStorage).noquote() << "backup of" << fileId(m_backups.dbFile) << "not checked:" << e.what();
        return false;
    }
    return backUpLogged();
}

void ProfileSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // A read takes a moment; one still running when the file is deleted (a forgotten profile)
    // must not be left to fail half-way or hold the file open on systems that forbid deleting it.
    m_reads.waitForDone();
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
    return std::make_shared<ProfileSession>(std::move(db), m_network, SessionBackups{&m_backups, dbFile, m_clock},
                                            std::move(restored));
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
