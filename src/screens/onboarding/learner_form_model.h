#pragma once

#include "models/reference.h"
#include "screens/common/screen_model.h"
#include "screens/common/trimmed_text.h"

#include <QVariantList>

#include <optional>
#include <vector>

namespace quillora {

// The learner's details form shared by registration and profile editing: the eight fields, their
// options, the rules checked on submission and the learner record built from them.
class LearnerFormModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fullNameChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString staffNumber READ staffNumber WRITE setStaffNumber NOTIFY staffNumberChanged)
    Q_PROPERTY(QString jobTitle READ jobTitle WRITE setJobTitle NOTIFY jobTitleChanged)
    // "f", "m" or empty.
    Q_PROPERTY(QString gender READ gender WRITE setGender NOTIFY genderChanged)
    // "YYYY-MM-DD" or empty.
    Q_PROPERTY(QString birthDate READ birthDate WRITE setBirthDate NOTIFY birthDateChanged)
    Q_PROPERTY(QString administrationId READ administrationId WRITE setAdministrationId NOTIFY
                   administrationIdChanged)
    Q_PROPERTY(QString regionId READ regionId WRITE setRegionId NOTIFY regionIdChanged)

    // Picker options: maps with "value", "label" and "group".
    Q_PROPERTY(QVariantList genderOptions READ genderOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList administrationOptions READ administrationOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList regionOptions READ regionOptions NOTIFY optionsChanged)

    // The messages of the last submission, empty for a field that passed.
    Q_PROPERTY(QString fullNameError READ fullNameError NOTIFY errorsChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY errorsChanged)
    Q_PROPERTY(QString staffNumberError READ staffNumberError NOTIFY errorsChanged)
    Q_PROPERTY(QString jobTitleError READ jobTitleError NOTIFY errorsChanged)
    Q_PROPERTY(QString genderError READ genderError NOTIFY errorsChanged)
    Q_PROPERTY(QString administrationError READ administrationError NOTIFY errorsChanged)
    Q_PROPERTY(QString regionError READ regionError NOTIFY errorsChanged)
    // The first field in form order that failed ("fullName", "phone", "staffNumber", "jobTitle",
    // "gender", "administration", "region"), empty when none did: it takes the focus after a
    // refused submission. With it, what a screen reader announces: how many fields to correct
    // and the first one.
    Q_PROPERTY(QString firstInvalidField READ firstInvalidField NOTIFY errorsChanged)
    Q_PROPERTY(QString errorSummary READ errorSummary NOTIFY errorsChanged)

public:
    explicit LearnerFormModel(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    QString fullName() const { return m_fullName; }
    void setFullName(const QString& value);
    QString phone() const { return m_phone; }
    void setPhone(const QString& value);
    QString staffNumber() const { return m_staffNumber; }
    void setStaffNumber(const QString& value);
    QString jobTitle() const { return m_jobTitle; }
    void setJobTitle(const QString& value);
    QString gender() const { return m_gender; }
    void setGender(const QString& value);
    QString birthDate() const { return m_birthDate; }
    void setBirthDate(const QString& value);
    QString administrationId() const { return m_administrationId; }
    void setAdministrationId(const QString& value);
    QString regionId() const { return m_regionId; }
    void setRegionId(const QString& value);

    QVariantList genderOptions() const;
    QVariantList administrationOptions() const;
    QVariantList regionOptions() const;

    QString fullNameError() const { return errorText(m_errors.fullName); }
    QString phoneError() const { return errorText(m_errors.phone); }
    QString staffNumberError() const { return errorText(m_errors.staffNumber); }
    QString jobTitleError() const { return errorText(m_errors.jobTitle); }
    QString genderError() const { return errorText(m_errors.gender); }
    QString administrationError() const { return errorText(m_errors.administration); }
    QString regionError() const { return errorText(m_errors.region); }
    QString firstInvalidField() const;
    QString errorSummary() const;

    bool hasAdministrations() const { return !m_administrations.empty(); }
    bool hasRegions() const { return !m_regions.empty(); }

signals:
    void loadingChanged();
    void fullNameChanged();
    void phoneChanged();
    void staffNumberChanged();
    void jobTitleChanged();
    void genderChanged();
    void birthDateChanged();
    void administrationIdChanged();
    void regionIdChanged();
    void optionsChanged();
    void errorsChanged();
    // A submission was refused by the rules (sent each time, even when the messages stay the same).
    void invalidSubmission();

protected:
    // Reads both reference lists; false when no profile is open.
    bool readReferenceLists();
    void setLoading(bool loading);
    // Checks every rule and shows the messages; true when the form may be submitted.
    bool validate();
    // A learner record from the fields, trimmed, with the given identity.
    Learner buildLearner(const std::string& id, const std::string& createdAt) const;
    // Shows an existing learner's details; a choice no longer offered is left empty.
    void fillFrom(const Learner& learner);

protected:
    // What the learner is doing here stays as it is when a page above closes.
    bool reloadsOnReturn() const override { return false; }

private:
    // Message keys by field; empty when the field passed.
    struct Errors {
        QString fullName, phone, staffNumber, jobTitle, gender, administration, region;
        bool operator==(const Errors&) const = default;
    };
    QString errorText(const QString& key) const { return key.isEmpty() ? QString() : text(key); }
    // A field's message goes as soon as the field holds what its rule asks, so that neither the
    // page nor a screen reader goes on saying it; rules are checked again only on submission.
    void clearErrorOnceMet(QString& error, bool met);

    bool m_loading = true;
    QString m_fullName, m_phone, m_staffNumber, m_jobTitle;
    QString m_gender, m_birthDate, m_administrationId, m_regionId;
    std::vector<Administration> m_administrations;
    std::vector<Region> m_regions;
    Errors m_errors;
};

} // namespace quillora
