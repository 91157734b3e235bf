#pragma once

#include "data/learning_repository.h"
#include "models/learner.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillora {

class ApiClient;

// The server side of one open profile: its synchronisation runs and the placement status that
// may be recovered from the server.
class ProfileNetwork {
public:
    virtual ~ProfileNetwork() = default;
    // One synchronisation run; throws when it fails.
    virtual QCoro::Task<> synchronise() = 0;
    // Whether the learner's global placement counts as done; `askServer` lets it recover an
    // earlier placement from the server.
    virtual QCoro::Task<bool> globalPlacementDone(std::optional<Learner> learner, bool askServer) = 0;
    // Asks a running synchronisation to stop and waits for it, bounded, before the database closes.
    virtual void stop() = 0;
    // Called on the interface thread whenever the server answers one of the screens' own requests,
    // whatever the answer: the server is reachable again.
    virtual void setServerReached(std::function<void()> reached) { (void)reached; }
    // The server client of the interface thread, for the screens' own calls (restoring an
    // account); none when the profile talks to no server.
    virtual ApiClient* api() { return nullptr; }
};

// Builds the network side over the profile's repository; `databasePath` lets a worker thread open
// its own connection to the same file.
using ProfileNetworkFactory = std::function<std::unique_ptr<ProfileNetwork>(LearningRepository& repository,
                                                                            const std::string& databasePath)>;

} // namespace quillora
