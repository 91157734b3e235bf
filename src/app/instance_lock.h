#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace quillora {

// One running application per data folder, so that two processes never open the same profile.
// A lock left by a process that died is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& dataDir);
    bool acquired() const { return m_acquired; }
    // Why the lock could not be taken, in the interface language ("fr" or "en"): another running
    // application, or a folder that cannot be written.
    QString failureMessage(const QString& lang, const QString& dataDir) const;

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

} // namespace quillora
