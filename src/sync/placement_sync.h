#pragma once

#include "models/learner.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace quillora {

class ApiClient;
class LearningRepository;

// Adopts the placement advice the server keeps for the learner, replacing the device's. Never
// fails: without an answer (no advice, no connection, a malformed answer, a storage error) the
// stored advice stays as it was.
QCoro::Task<> recoverPlacementAdvice(LearningRepository& repository, ApiClient& api, std::string learnerId);

// Whether the learner has finished the global placement test: marked done on this device, advice
// stored for every course, or (given a client) advice recovered from the server for every course.
QCoro::Task<bool> globalPlacementDoneWithServer(LearningRepository& repository, std::optional<Learner> learner,
                                           ApiClient* api);

} // namespace quillora
