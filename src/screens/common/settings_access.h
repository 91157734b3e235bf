#pragma once

#include <optional>
#include <string>

namespace quillora {

class SettingsController;

// The read-aloud settings of the run: the stored voice ("name|locale", none for automatic) and
// the stored rate (0.35 to 0.7, 0.5 being the engine's normal speed).
struct ReadAloudSettings {
    std::optional<std::string> voice;
    double rate = 0.5;
};

// The interface settings of the run, which outlive any profile.
class SettingsAccess {
public:
    virtual ~SettingsAccess() = default;

    // Each change applies at once and is stored.
    virtual SettingsController* settings() = 0;
    virtual ReadAloudSettings readAloudSettings() const = 0;
};

} // namespace quillora
