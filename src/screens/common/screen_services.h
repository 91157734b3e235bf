#pragma once

#include "logic/clock.h"
#include "screens/common/learning_data.h"
#include "screens/common/profile_files.h"
#include "screens/common/server_access.h"
#include "screens/common/session_flow.h"
#include "screens/common/settings_access.h"
#include "screens/common/speech_and_lifecycle.h"
#include "screens/common/sync_control.h"

#include <QString>

namespace quillora {

// Everything a screen's view model may reach outside itself, as narrow seams: the learning
// records, the settings, speech and the life cycle, the server, the profile's files, the
// synchronisation and the session's steps; and what every screen needs, its texts and "now".
// The application serves it over AppScope; tests serve it over a real database and fakes of
// each seam. The seams are virtual bases, so that a test's services can take each seam's
// implementation from a fake of its own, and a function that needs one seam can name only it.
class ScreenServices : public virtual LearningData,
                       public virtual SettingsAccess,
                       public virtual SpeechAndLifecycle,
                       public virtual ServerAccess,
                       public virtual ProfileFiles,
                       public virtual SyncControl,
                       public virtual SessionFlow {
public:
    ~ScreenServices() override = default;

    virtual QString text(const QString& lang, const QString& key) const = 0;
    virtual const Clock& clock() const = 0;
};

} // namespace quillora
