/*
 * Lists the profile's backups and runs the restore and export commands. load() replaces m_entries
 * with what the services report, and rebuildRows turns those entries into display rows, also when
 * the language changes. The page refers to a backup by row index, which is used directly in
 * m_entries, so rows and entries must keep the same order. Restoring and exporting share the busy
 * flag, so neither starts while the other runs.
 */
#include "screens/account/profile_data_view_model.h"

#include "logic/file_size.h"
#include "screens/common/profile_data_texts.h"

#include <QFileInfo>
#include <QPointer>
#include <QtDebug>

namespace quillora {

ProfileDataViewModel::ProfileDataViewModel(QObject* parent)
    : ScreenModel(parent), m_rows(RowListModel::of<BackupRow>(this))
{
    connect(this, &ScreenModel::textsChanged, this, &ProfileDataViewModel::rebuildRows);
}

void ProfileDataViewModel::servicesBound()
{
    // The day's backup may end after the screen first listed the backups.
    if (services())
        connect(&services()->sessionSignals(), &SessionSignals::backupsChanged, this, &ProfileDataViewModel::load);
    load();
}

// After a failed read `entries` is still empty, so the list is cleared instead of offering backups
// that may no longer exist.
void ProfileDataViewModel::load()
{
    std::vector<BackupEntry> entries;
    try {
        if (services())
            entries = services()->profileBackups();
    } catch (const std::exception& e) {
        qWarning().noquote() << "backups not listed:" << e.what();
    }
    m_entries = std::move(entries);
    rebuildRows();
    emit backupsChanged();
}

void ProfileDataViewModel::rebuildRows()
{
    std::vector<BackupRow> rows;
    for (const BackupEntry& entry : m_entries) {
        BackupRow row;
        row.dateText = backupDateText(entry.takenAt, lang());
        row.sizeText = QString::fromStdString(formatFileSize(static_cast<std::int64_t>(entry.sizeBytes)));
        row.accessibleName = text(QStringLiteral("backups.rowName"))
                                 .replace(QStringLiteral("{date}"), row.dateText)
                                 .replace(QStringLiteral("{size}"), row.sizeText);
        row.restoreName = text(QStringLiteral("backups.restoreName")).replace(QStringLiteral("{date}"), row.dateText);
        rows.push_back(row);
    }
    m_rows->setRows(rows);
}

// An index outside the list, for example one from before a reload, gives an empty question.
QString ProfileDataViewModel::restoreQuestion(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return {};
    return text(QStringLiteral("backups.confirmBody"))
        .replace(QStringLiteral("{date}"), backupDateText(m_entries[static_cast<std::size_t>(index)].takenAt, lang()));
}

void ProfileDataViewModel::restore(int index)
{
    if (busy() || !services() || index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    // Copied, not referenced: a backupsChanged signal during the restore runs load(), which
    // replaces m_entries and would leave a reference dangling.
    const BackupEntry chosen = m_entries[static_cast<std::size_t>(index)];
    // Held by the call: restoring closes the profile and opens it again, and this page is
    // rebuilt with it; the root state then says what was restored.
    const auto held = sharedServices();
    // The page can be destroyed inside restoreBackup, so each later use of a member depends on
    // this pointer still being set.
    QPointer<ProfileDataViewModel> self(this);
    setBusy(true);
    try {
        held->restoreBackup(chosen.name);
    } catch (const std::exception& e) {
        qWarning().noquote() << "backup not restored:" << e.what();
        if (self)
            emit snackBar(text(QStringLiteral("backups.restoreFailed")));
    }
    if (!self)
        return;
    setBusy(false);
    // Reached after success and failure alike, so the list shows the backups as they are now.
    load();
}

// Writes the profile into a local folder; any other kind of URL is ignored without a message. Each
// outcome of the export ends in one snack bar.
void ProfileDataViewModel::exportTo(const QUrl& folder)
{
    if (busy() || !services() || !folder.isLocalFile())
        return;
    setBusy(true);
    QString message;
    try {
        const std::string path = services()->exportProfile(folder.toLocalFile().toStdString());
        message = text(QStringLiteral("export.done"))
                      .replace(QStringLiteral("{file}"), QFileInfo(QString::fromStdString(path)).fileName());
    } catch (const ProfileFileError& e) {
        qWarning().noquote() << "profile not exported:" << e.what();
        // A missing learner has a message of its own; the other kinds share the general failure
        // text, and the log keeps the detail.
        message = text(e.kind() == ProfileFileError::Kind::noLearner ? profileFileErrorKey(e.kind())
                                                                      : QStringLiteral("export.failed"));
    } catch (const std::exception& e) {
        qWarning().noquote() << "profile not exported:" << e.what();
        message = text(QStringLiteral("export.failed"));
    }
    // Lowered before the message is emitted, so a handler that starts another export is not turned
    // away.
    setBusy(false);
    emit snackBar(message);
}

} // namespace quillora
