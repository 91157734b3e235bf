#include "session/server_profile_network.h"

#include "logging/log_categories.h"
#include "sync/placement_sync.h"

#include <QDebug>

namespace quillora {

namespace {

// How long closing a profile waits for a synchronisation to reach a point where it can stop.
// Every step stops between two requests or statements, so this is only reached when one statement
// runs long; the worker's connection is released all the same once it ends.
constexpr std::chrono::seconds kStopBound{5};

} // namespace

ServerProfileNetwork::ServerProfileNetwork(LearningRepository& repository, SyncWorkerSettings settings)
    : m_repository(repository), m_api(settings.serverUrl, settings.limits), m_worker(std::move(settings))
{
}

QCoro::Task<> ServerProfileNetwork::synchronise()
{
    co_await m_worker.sync();
}

QCoro::Task<bool> ServerProfileNetwork::globalPlacementDone(std::optional<Learner> learner, bool askServer)
{
    ApiClient* api = askServer ? &m_api : nullptr;
    co_return co_await globalPlacementDoneWithServer(m_repository, std::move(learner), api);
}

void ServerProfileNetwork::stop()
{
    if (!m_worker.stop(kStopBound))
        qCWarning(lcSync) << "a synchronisation was still writing when the profile closed";
}

ProfileNetworkFactory serverProfileNetworks(const std::string& dataDir, const QString& serverUrl)
{
    return [dataDir, serverUrl](LearningRepository& repository, const std::string& databasePath) {
        return std::make_unique<ServerProfileNetwork>(repository,
                                                      SyncWorkerSettings{databasePath, dataDir, serverUrl});
    };
}

} // namespace quillora
