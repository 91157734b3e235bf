#pragma once

#include "data/profile_registry.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quillora {

// The list of learners registered on this computer, and the phone check that guards each one.
// One learner of the list.
struct ProfileRow {
    Q_GADGET
    Q_PROPERTY(QString fullName MEMBER fullName)
    Q_PROPERTY(QString staffNumber MEMBER staffNumber)
    Q_PROPERTY(QString initials MEMBER initials)

public:
    QString fullName;
    QString staffNumber;
    QString initials;
};

class ProfilePickerViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(quillora::RowListModel* profiles READ profiles CONSTANT)

public:
    explicit ProfilePickerViewModel(QObject* parent = nullptr);

    RowListModel* profiles() const { return m_rows; }

    // "AL" for "anna  maria lopez", "A" for "amadou", "?" for no name.
    static QString initials(const QString& fullName);

    // The phone check's title: the learner's name, or the picker's title when there is none.
    Q_INVOKABLE QString dialogTitle(int index) const;
    // Whether the typed number opens the profile: a profile without a stored phone always opens.
    Q_INVOKABLE bool phoneMatches(int index, const QString& typed) const;
    Q_INVOKABLE void open(int index);
    Q_INVOKABLE void addLearner();
    // The profile file the learner chose in the file dialog: added to the list, or merged into
    // the same learner's profile; the snack bar says which, or why the file was refused.
    Q_INVOKABLE void importFile(const QUrl& file);

signals:
    void profilesChanged();

protected:
    void servicesBound() override;

private:
    void reload();
    const LearnerProfile* entry(int index) const;

    std::vector<LearnerProfile> m_profiles;
    RowListModel* m_rows;
};

} // namespace quillora
