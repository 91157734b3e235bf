/*
 * Picks the profile for a start by taking the first case that applies; the order matters, as a
 * signed-in profile wins over everything else.
 */
#include "session/profile_choice.h"

namespace quillora {

ProfileChoice chooseProfileToOpen(const std::optional<ProfileRegistry>& registry)
{
    if (!registry)
        return {};
    if (auto active = registry->active())
        return {std::move(active), true, false};
    if (registry->hasRegistered())
        return {std::nullopt, false, true};
    LearnerProfile first = registry->firstProfile();
    // Looked up before the return moves the profile, and its id with it, away.
    const bool registered = registry->byId(first.id).has_value();
    return {std::move(first), registered, false};
}

} // namespace quillora
