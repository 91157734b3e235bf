#include "session/data_folder_lock.h"

#include "data/durable_file.h"
#include "i18n/strings.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace quillora {

DataFolderLock::DataFolderLock(const QString& dataDir)
{
    // Durably: a data folder made on the first start must not vanish in a power cut with the
    // learner's first records in it. A folder that cannot be made fails the lock below.
    try {
        createFoldersDurably(QFile::encodeName(dataDir).toStdString());
    } catch (const std::exception&) {
    }
    m_lock = std::make_unique<QLockFile>(QDir(dataDir).filePath(QStringLiteral(".quillora.lock")));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return;
    m_failure = m_lock->error() == QLockFile::LockFailedError ? Failure::HeldElsewhere : Failure::FolderNotWritable;
}

QString DataFolderLock::failureMessage(const QString& lang, const QString& dataDir) const
{
    const char* key = m_failure == Failure::HeldElsewhere ? "startup.alreadyOpen" : "startup.folderNotWritable";
    return QString::fromStdString(t(lang.toStdString(), key)).replace(QStringLiteral("{dir}"), dataDir);
}

} // namespace quillora
