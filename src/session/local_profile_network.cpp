#include "session/local_profile_network.h"

#include "api/api_errors.h"
#include "data/placement_store.h"

namespace quillora {

QCoro::Task<> LocalProfileNetwork::synchronise()
{
    // Told to the learner as a server out of reach, which is what it comes to.
    throw ConnectionError("no server connection in this build", TransportFailure::unreachable);
    co_return;
}

QCoro::Task<bool> LocalProfileNetwork::globalPlacementDone(std::optional<Learner> learner, bool)
{
    co_return globalPlacementDoneOnDevice(m_repository, learner ? &*learner : nullptr);
}

} // namespace quillora
