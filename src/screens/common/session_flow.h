#pragma once

#include "data/profile_backups.h"
#include "data/profile_registry.h"
#include "models/learner.h"

#include <QObject>

#include <optional>
#include <vector>

namespace quillora {

// The open profile's work was put back to this backup: after damage found at the opening, or
// because the learner restored it.
struct BackupRecovery {
    BackupEntry backup;
    bool afterDamage = true;
};

// The changes of the session's state, for screens that follow them.
class SessionSignals : public QObject {
    Q_OBJECT
signals:
    void profilesChanged();
    // The open profile is about to close (logout, switching, account deletion): its database is
    // still open, for pages that write what they measured as they leave.
    void profileClosing();
    void recoveryChanged();
    // A backup of the open profile has been taken (the day's backup ends after the opening).
    void backupsChanged();
};

// The steps of the learner's session that the application follows with what it shows: which
// profile opens, registration and placement done, logout, the registration deleted, and the
// notice of a profile put back to a backup.
class SessionFlow {
public:
    virtual ~SessionFlow() = default;

    // The learner is saved: make it current, remember the profile, synchronise.
    virtual void onLearnerSaved(const Learner& learner) = 0;
    // The global placement test is over: show the home shell, synchronise.
    virtual void onPlacementDone() = 0;
    virtual void logout() = 0;
    // The registration is gone: forget the profile, its database file included.
    virtual void onAccountDeleted() = 0;

    // The registered profiles of this computer, most recently used first.
    virtual std::vector<LearnerProfile> profiles() = 0;
    virtual void openProfile(const LearnerProfile& profile) = 0;
    // Leaves the picker for the registration of a new learner.
    virtual void addLearner() = 0;

    // Set while the notice of a profile put back to a backup is to be shown.
    virtual std::optional<BackupRecovery> backupRecovery() = 0;
    // The learner has read the notice.
    virtual void acknowledgeRecovery() = 0;

    virtual SessionSignals& sessionSignals() = 0;
};

} // namespace quillora
