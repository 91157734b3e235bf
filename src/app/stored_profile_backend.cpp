#include "app/profile_backend_factory.h"

#include <stdexcept>

namespace quillora {

namespace {

// Storage is not wired in yet: every profile fails to open, which the startup error screen shows.
class UnavailableBackend final : public ProfileBackend {
public:
    std::unique_ptr<ProfileDirectory> loadDirectory() override
    {
        throw std::runtime_error("profile registry not available in this build");
    }
    std::shared_ptr<ProfileSession> open(const std::string&) override
    {
        throw std::runtime_error("profile storage not available in this build");
    }
    void deleteDatabase(const std::string&) override {}
};

} // namespace

std::unique_ptr<ProfileBackend> makeProfileBackend(const QString&, const QUrl&)
{
    return std::make_unique<UnavailableBackend>();
}

} // namespace quillora
