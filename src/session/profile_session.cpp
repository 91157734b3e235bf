#include "session/profile_session.h"

#include "api/api_client.h"
#include "data/database.h"

namespace quillora {

ProfileSession::ProfileSession(sqlite::Connection db, const ProfileNetworkFactory& network)
    : m_db(std::make_unique<sqlite::Connection>(std::move(db))),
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

int ProfileSession::countPending()
{
    return static_cast<int>(repository().countUnsyncedActivity());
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
    m_db->close();
}

ResourceDownloads* ProfileSession::resourceDownloads()
{
    if (!m_downloads && !m_closed)
        if (ApiClient* api = m_network->api())
            m_downloads = std::make_unique<ResourceDownloads>(*m_repository, *api, m_db->path());
    return m_downloads.get();
}

ProfileStorage::ProfileStorage(std::string dataDir, AssetLoader assets, ProfileNetworkFactory network)
    : m_dataDir(std::move(dataDir)), m_assets(std::move(assets)), m_network(std::move(network))
{
}

ProfileRegistry ProfileStorage::loadRegistry()
{
    return ProfileRegistry::load(FileProfileStore::inFolder(m_dataDir));
}

std::shared_ptr<ProfileSession> ProfileStorage::open(const std::string& dbFile)
{
    return std::make_shared<ProfileSession>(openAppDatabase(m_dataDir, dbFile), m_network);
}

void ProfileStorage::deleteDatabase(const std::string& dbFile)
{
    deleteAppDatabase(m_dataDir, dbFile);
}

} // namespace quillora
