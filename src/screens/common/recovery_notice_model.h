#pragma once

#include "screens/common/screen_model.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quillora {

// The notice that the open profile's work was put back to a backup: after damage found at the
// opening (with what the synchronisation brings back), or after the learner restored one.
class RecoveryNoticeModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool shown READ shown NOTIFY noticeChanged)
    Q_PROPERTY(QString title READ title NOTIFY noticeChanged)
    Q_PROPERTY(QString message READ message NOTIFY noticeChanged)

public:
    explicit RecoveryNoticeModel(QObject* parent = nullptr);

    bool shown() const;
    QString title() const;
    QString message() const;
    // The learner has read it.
    Q_INVOKABLE void dismiss();

signals:
    void noticeChanged();

protected:
    void servicesBound() override;

private:
    std::optional<BackupRecovery> recovery() const;
};

} // namespace quillora
