/*
 * Turns the session's pending backup recovery into a title and message for the page. Nothing is
 * cached: the getters ask the services each time, so noticeChanged has to follow whatever could
 * alter their answers.
 */
#include "screens/common/recovery_notice_model.h"

#include "screens/common/profile_data_texts.h"

namespace quillora {

RecoveryNoticeModel::RecoveryNoticeModel(QObject* parent) : ScreenModel(parent)
{
    // Title and message are translated, so they change with the language even when the recovery
    // does not.
    connect(this, &ScreenModel::textsChanged, this, &RecoveryNoticeModel::noticeChanged);
}

void RecoveryNoticeModel::servicesBound()
{
    if (services())
        connect(&services()->sessionSignals(), &SessionSignals::recoveryChanged, this, &RecoveryNoticeModel::noticeChanged);
    emit noticeChanged();
}

std::optional<BackupRecovery> RecoveryNoticeModel::recovery() const
{
    return services() ? services()->backupRecovery() : std::nullopt;
}

bool RecoveryNoticeModel::shown() const
{
    return recovery().has_value();
}

QString RecoveryNoticeModel::title() const
{
    return text(QStringLiteral("recovery.title"));
}

QString RecoveryNoticeModel::message() const
{
    // Read once, so the check and the date use the same recovery.
    const std::optional<BackupRecovery> shownRecovery = recovery();
    if (!shownRecovery)
        return {};
    const QString date = backupDateText(shownRecovery->backup.takenAt, lang());
    return text(shownRecovery->afterDamage ? QStringLiteral("recovery.body") : QStringLiteral("backups.restored"))
        .replace(QStringLiteral("{date}"), date);
}

void RecoveryNoticeModel::dismiss()
{
    if (services())
        services()->acknowledgeRecovery();
}

} // namespace quillora
