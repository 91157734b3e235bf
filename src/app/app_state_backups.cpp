// The open profile's backups (automatic, listed, restored) and the profile files that carry a
// profile to another computer.

#include "app/app_state.h"

#include "app/failure_text.h"
#include "logging/log_categories.h"

#include <QPointer>
#include <QtDebug>

#include <filesystem>

namespace quillora {

void AppState::setRestoredFrom(std::optional<BackupEntry> entry, bool afterDamage)
{
    const bool changed = entry.has_value() != m_restoredFrom.has_value() || afterDamage != m_restoredAfterDamage ||
                         (entry && m_restoredFrom && entry->name != m_restoredFrom->name);
    m_restoredFrom = std::move(entry);
    m_restoredAfterDamage = afterDamage;
    if (changed)
        emit recoveryChanged();
}

void AppState::acknowledgeRecovery()
{
    setRestoredFrom(std::nullopt);
}

std::vector<BackupEntry> AppState::backups() const
{
    if (!m_deps.storage || !m_session || !m_profile)
        return {};
    return m_deps.storage->backups().list(m_profile->dbFile);
}

void AppState::backUpIfDue()
{
    if (m_session && m_session->isOpen())
        m_session->backUpIfDue([self = QPointer<AppState>(this)] {
            // Told on the interface thread, where the screens listing backups live.
            QMetaObject::invokeMethod(
                self, [self] { if (self) emit self->backupsChanged(); }, Qt::QueuedConnection);
        });
}

BackupEntry AppState::restoreBackup(const std::string& name)
{
    if (!m_session || !m_profile || !m_learner)
        throw std::logic_error("no profile is open");
    const LearnerProfile profile = *m_profile;
    // The restore keeps the current state as a backup of its own; one more at closing could
    // push the chosen backup out of the seven kept.
    m_session->skipBackupAtClose();
    closeProfile();
    std::exception_ptr failure;
    std::optional<BackupEntry> restored;
    try {
        restored = m_deps.storage->restoreBackup(profile.dbFile, name);
    } catch (...) {
        failure = std::current_exception();
        qCWarning(lcStorage).noquote() << "backup" << QString::fromStdString(name) << "not restored:"
                                       << failureText(failure);
    }
    openProfileTask(profile);
    if (failure)
        std::rethrow_exception(failure);
    // Said once the profile is open again: the page that asked is rebuilt with it.
    setRestoredFrom(restored, false);
    return *restored;
}

std::string AppState::exportProfile(const std::string& folder)
{
    if (!m_session || !m_profile || !m_learner)
        throw std::logic_error("no profile is open");
    const TimePoint now = m_deps.clock->now();
    const std::string path =
        (std::filesystem::path(folder) / profileFileName(m_learner->fullName, now)).string();
    quillora::exportProfile(m_session->database(), *m_profile, m_deps.storage->server(), now, path);
    return path;
}

ImportResult AppState::importProfile(const std::string& file)
{
    if (!m_registry)
        throw std::runtime_error("the profile registry of this computer cannot be read");
    if (m_session)
        throw std::logic_error("a profile is open");
    ImportResult result = quillora::importProfile(*m_deps.storage, *m_registry, file);
    emit profilesChanged();
    return result;
}

} // namespace quillora
