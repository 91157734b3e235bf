#pragma once

#include "data/profile_backups.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quillora {

// One backup of the account screen's list.
struct BackupRow {
    Q_GADGET
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(QString sizeText MEMBER sizeText)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
    Q_PROPERTY(QString restoreName MEMBER restoreName)

public:
    QString dateText;
    QString sizeText;
    QString accessibleName; // the row as a screen reader says it: date and size
    QString restoreName;    // its restore button's name, which says which backup it restores
};

// The account screen's card about the learner's data on this computer: the backups of the open
// profile, which one may be restored after a confirmation, and the export of the profile to a
// file that carries it to another computer.
class ProfileDataViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(quillora::RowListModel* backups READ backups CONSTANT)
    Q_PROPERTY(bool hasBackups READ hasBackups NOTIFY backupsChanged)

public:
    explicit ProfileDataViewModel(QObject* parent = nullptr);

    RowListModel* backups() const { return m_rows; }
    bool hasBackups() const { return !m_entries.empty(); }

    Q_INVOKABLE void load() override;
    // The confirmation's text for the backup at `index`.
    Q_INVOKABLE QString restoreQuestion(int index) const;
    // After the confirmation: the profile closes, goes back to the backup and opens again.
    Q_INVOKABLE void restore(int index);
    // The folder the learner chose in the file dialog.
    Q_INVOKABLE void exportTo(const QUrl& folder);

signals:
    void backupsChanged();

protected:
    void servicesBound() override;

private:
    void rebuildRows();

    std::vector<BackupEntry> m_entries;
    RowListModel* m_rows;
};

} // namespace quillora
