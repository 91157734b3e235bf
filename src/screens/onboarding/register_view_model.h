#pragma once

#include "screens/onboarding/learner_form_model.h"

#include <QVariantMap>

namespace quillora {

// The registration of a new learner on this profile, with the check that the phone number and
// date of birth do not already belong to a registration on the server.
class RegisterViewModel : public quillora::LearnerFormModel {
    Q_OBJECT
    QML_ELEMENT

    // No administration or no region is stored yet: they arrive with the first synchronisation.
    Q_PROPERTY(bool referenceListsMissing READ referenceListsMissing NOTIFY optionsChanged)
    // The duplicate dialog's name line, empty when the found registration has no name.
    Q_PROPERTY(QString duplicateNameLine READ duplicateNameLine NOTIFY duplicateFound)
    // The consent line as rich text, with links "terms" and "privacy" to the legal documents.
    Q_PROPERTY(QString consentText READ consentText NOTIFY textsChanged)
    // The consent line's parts, for a line whose links are controls of their own (keyboard, screen
    // readers): the lead-in, the terms' title, the joint, the privacy policy's title.
    Q_PROPERTY(QString termsTitle READ termsTitle NOTIFY textsChanged)
    Q_PROPERTY(QString privacyTitle READ privacyTitle NOTIFY textsChanged)

public:
    using LearnerFormModel::LearnerFormModel;

    bool referenceListsMissing() const { return !loading() && (!hasAdministrations() || !hasRegions()); }
    QString duplicateNameLine() const;
    QString consentText() const;
    QString termsTitle() const;
    QString privacyTitle() const;

    // Reads the reference lists (after the first frame).
    Q_INVOKABLE void load() override;
    Q_INVOKABLE void submit();
    // Restoring a profile instead (the link under the form).
    Q_INVOKABLE void openRestore();
    // Restoring the account the server found, with the phone and birth date typed here.
    Q_INVOKABLE void restoreFoundAccount();
    // The legal text behind a link of the consent line ("terms" or "privacy").
    Q_INVOKABLE void openLegal(const QString& link);

signals:
    // The learner is saved and current; the screen goes back to the first page.
    void registered();
    // The server knows this phone number and date of birth: ask whether to restore instead.
    void duplicateFound();

private:
    QCoro::Task<> submitTask(QString phone, QString birthDate);

    QString m_duplicateName;
};

} // namespace quillora
