/*
 * Takes a lock file inside the data folder at construction and words the reason when that fails.
 */
#include "app/instance_lock.h"

#include <QDir>

namespace quillora {

InstanceLock::InstanceLock(const QString& dataDir)
{
    // QLockFile does not create missing folders.
    QDir().mkpath(dataDir);
    m_lock = std::make_unique<QLockFile>(QDir(dataDir).filePath(QStringLiteral(".quillora.lock")));
    // With 0 a lock never goes stale by age, however long the application stays open.
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
}

QString InstanceLock::failureMessage(const QString& lang, const QString& dataDir) const
{
    const bool english = lang == QLatin1String("en");
    // LockFailedError means another process holds the lock; other errors are reported as an
    // unwritable folder.
    if (m_lock->error() != QLockFile::LockFailedError) {
        return english ? QStringLiteral("Quillora cannot write to the folder %1.").arg(dataDir)
                       : QStringLiteral("Quillora ne peut pas écrire dans le dossier %1.").arg(dataDir);
    }
    if (english)
        return QStringLiteral("Quillora is already open for the folder %1. Use the open window.")
            .arg(dataDir);
    return QStringLiteral("Quillora est déjà ouvert pour le dossier %1. Utilisez la fenêtre ouverte.")
        .arg(dataDir);
}

} // namespace quillora
