#pragma once

#include "api/api_client.h"
#include "session/profile_network.h"
#include "sync/sync_worker.h"

namespace quillora {

// The network side of a profile that talks to the programme's server: synchronisations run on the
// profile's own worker thread, and the screens' own calls (looking up an account, recovering
// placement advice) go through a client of the interface thread.
class ServerProfileNetwork final : public ProfileNetwork {
public:
    ServerProfileNetwork(LearningRepository& repository, SyncWorkerSettings settings);

    QCoro::Task<> synchronise() override;
    QCoro::Task<bool> globalPlacementDone(std::optional<Learner> learner, bool askServer) override;
    void stop() override;
    ApiClient* api() override { return &m_api; }
    void setServerReached(std::function<void()> reached) override { m_api.setOnAnswer(std::move(reached)); }

private:
    LearningRepository& m_repository;
    ApiClient m_api;
    SyncWorker m_worker;
};

// Builds a ServerProfileNetwork for each profile opened under `dataDir`.
ProfileNetworkFactory serverProfileNetworks(const std::string& dataDir, const QString& serverUrl);

} // namespace quillora
