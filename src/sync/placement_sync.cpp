/*
 * Settles whether a learner still needs the global placement test, trying the device first and the
 * server second. Recovery swallows every std::exception, so callers judge the outcome by what the
 * store holds afterwards.
 */
#include "sync/placement_sync.h"

#include "api/api_client.h"
#include "data/placement_store.h"

namespace quillora {

QCoro::Task<> recoverPlacementAdvice(LearningRepository& repository, ApiClient& api, std::string learnerId)
{
    try {
        const std::optional<Json> answer = co_await api.getPlacementAdvice(learnerId);
        if (!answer)
            co_return;
        PlacementStore(repository).adoptServerAdvice(PlacementAdvice::fromJson(*answer));
    } catch (const std::exception&) {
        // The advice already on the device stays in use.
    }
}

QCoro::Task<bool> globalPlacementDoneWithServer(LearningRepository& repository, std::optional<Learner> learner,
                                           ApiClient* api)
{
    if (!learner)
        co_return false;
    // The local answer comes first, so a finished test costs no request and works offline.
    if (globalPlacementDoneOnDevice(repository, &*learner))
        co_return true;
    if (!api)
        co_return false;
    co_await recoverPlacementAdvice(repository, *api, learner->id);
    // Recovery returns nothing, so the store is read again: fresh advice counts only if it
    // completes the set.
    co_return PlacementStore(repository).globalDoneLocally();
}

} // namespace quillora
