#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace quillora {

// The lock that keeps one process at a time on a data folder: the application and the
// command-line companion take the same one, so that two processes never open the same profile.
// A lock left by a process that died is taken over.
class DataFolderLock {
public:
    enum class Failure { None, HeldElsewhere, FolderNotWritable };

    explicit DataFolderLock(const QString& dataDir);
    bool acquired() const { return m_failure == Failure::None; }
    Failure failure() const { return m_failure; }
    // Why the application cannot start on this folder, in the interface language.
    QString failureMessage(const QString& lang, const QString& dataDir) const;

private:
    std::unique_ptr<QLockFile> m_lock;
    Failure m_failure = Failure::None;
};

} // namespace quillora
