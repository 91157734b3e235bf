#include "screens/common/recovery_notice_model.h"

#include "app/app_state.h"
#include "screens/common/profile_data_texts.h"

namespace quillora {

RecoveryNoticeModel::RecoveryNoticeModel(QObject* parent) : ScreenModel(parent)
{
    connect(this, &ScreenModel::textsChanged, this, &RecoveryNoticeModel::noticeChanged);
}

void RecoveryNoticeModel::appBound(AppState* app)
{
    if (app)
        connect(app, &AppState::recoveryChanged, this, &RecoveryNoticeModel::noticeChanged);
    emit noticeChanged();
}

bool RecoveryNoticeModel::shown() const
{
    return app() && app()->restoredFromBackup();
}

QString RecoveryNoticeModel::title() const
{
    return text(QStringLiteral("recovery.title"));
}

QString RecoveryNoticeModel::message() const
{
    if (!shown())
        return {};
    const QString date = backupDateText(app()->restoredFrom()->takenAt, lang());
    return text(app()->restoredAfterDamage() ? QStringLiteral("recovery.body") : QStringLiteral("backups.restored"))
        .replace(QStringLiteral("{date}"), date);
}

void RecoveryNoticeModel::dismiss()
{
    if (app())
        app()->acknowledgeRecovery();
}

} // namespace quillora
