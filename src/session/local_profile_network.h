#pragma once

#include "session/profile_network.h"

namespace quillora {

// The network side of a profile when the application talks to no server: every synchronisation
// fails, and the placement status is what the profile's database says.
class LocalProfileNetwork final : public ProfileNetwork {
public:
    explicit LocalProfileNetwork(LearningRepository& repository) : m_repository(repository) {}

    QCoro::Task<> synchronise() override;
    QCoro::Task<bool> globalPlacementDone(std::optional<Learner> learner, bool askServer) override;
    void stop() override {}

private:
    LearningRepository& m_repository;
};

} // namespace quillora
