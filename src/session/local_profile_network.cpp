#include "session/local_profile_network.h"

#include "data/placement_store.h"

#include <stdexcept>

namespace quillora {

QCoro::Task<> LocalProfileNetwork::synchronise()
{
    throw std::runtime_error("no server connection in this build");
    co_return;
}

QCoro::Task<bool> LocalProfileNetwork::globalPlacementDone(std::optional<Learner> learner, bool)
{
    co_return globalPlacementDoneOnDevice(m_repository, learner ? &*learner : nullptr);
}

} // namespace quillora
