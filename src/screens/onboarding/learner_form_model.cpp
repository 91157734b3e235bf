/*
 * Holds the fields of a learner's details form, checks them and converts them to and from a
 * Learner record. The setters store a value, notify on a real change and drop the field's error
 * once its rule is met, while validate() works out all errors together. Errors are kept as text
 * keys and translated when read. readReferenceLists() has to run before fillFrom(), which drops
 * ids missing from the loaded lists. buildLearner() checks nothing, so validate() must have passed
 * for the required fields to be filled.
 */
#include "screens/onboarding/learner_form_model.h"

#include "models/unicode_text.h"
#include "screens/onboarding/birth_date.h"
#include "screens/onboarding/picker_sheet_model.h"
#include "screens/common/std_text.h"

#include <algorithm>
#include <utility>

namespace quillora {

namespace {

// Turns an empty field into an absent value, so that an optional detail left out is not recorded
// as an empty text.
std::optional<std::string> optionalText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}

// Stores a field's value and tells QML, only when it changes.
template <typename Model>
void assign(Model* model, QString& field, const QString& value, void (Model::*changed)())
{
    // Also ends the loop when a bound QML field writes back the value it has just been given.
    if (field == value)
        return;
    // Stored before the signal goes out, so that a handler reading the property gets the new
    // value.
    field = value;
    emit(model->*changed)();
}

} // namespace

LearnerFormModel::LearnerFormModel(QObject* parent) : ScreenModel(parent)
{
    // Option labels and messages follow the interface language.
    connect(this, &ScreenModel::textsChanged, this, &LearnerFormModel::optionsChanged);
    // The stored keys do not depend on the language, so reading the messages again is enough and
    // no rule is checked anew.
    connect(this, &ScreenModel::textsChanged, this, &LearnerFormModel::errorsChanged);
}

// Keeps the text as typed; trimming here would swallow the space typed between two names. Only the
// rule and buildLearner() look at the trimmed text, so a field of spaces keeps its error.
void LearnerFormModel::setFullName(const QString& value)
{
    assign(this, m_fullName, value, &LearnerFormModel::fullNameChanged);
    clearErrorOnceMet(m_errors.fullName, !trimmedText(value).isEmpty());
}

void LearnerFormModel::setPhone(const QString& value)
{
    assign(this, m_phone, value, &LearnerFormModel::phoneChanged);
    clearErrorOnceMet(m_errors.phone, !trimmedText(value).isEmpty());
}

void LearnerFormModel::setStaffNumber(const QString& value)
{
    assign(this, m_staffNumber, value, &LearnerFormModel::staffNumberChanged);
    clearErrorOnceMet(m_errors.staffNumber, !trimmedText(value).isEmpty());
}

void LearnerFormModel::setJobTitle(const QString& value)
{
    assign(this, m_jobTitle, value, &LearnerFormModel::jobTitleChanged);
    clearErrorOnceMet(m_errors.jobTitle, !trimmedText(value).isEmpty());
}

// Takes any value and has no error to clear, since the gender is optional; fillFrom() filters what
// comes from a record.
void LearnerFormModel::setGender(const QString& value)
{
    assign(this, m_gender, value, &LearnerFormModel::genderChanged);
}

void LearnerFormModel::setBirthDate(const QString& value)
{
    // Only a readable date is kept, in its stored form.
    assign(this, m_birthDate, birthDateIso(parseBirthDate(value)), &LearnerFormModel::birthDateChanged);
}

// Tested without trimming, just as in validate(). The two tests must agree, or a message could
// vanish for a value that the next submission refuses.
void LearnerFormModel::setAdministrationId(const QString& value)
{
    assign(this, m_administrationId, value, &LearnerFormModel::administrationIdChanged);
    clearErrorOnceMet(m_errors.administration, !value.isEmpty());
}

void LearnerFormModel::setRegionId(const QString& value)
{
    assign(this, m_regionId, value, &LearnerFormModel::regionIdChanged);
    clearErrorOnceMet(m_errors.region, !value.isEmpty());
}

// Only ever removes a message: emptying a field brings none back before the next validate(). The
// signal also refreshes firstInvalidField and errorSummary, so with three failed fields, filling
// one leaves a summary that counts two.
void LearnerFormModel::clearErrorOnceMet(QString& error, bool met)
{
    if (!met || error.isEmpty())
        return;
    error.clear();
    emit errorsChanged();
}

// Loading starts as true, so a first call with true sends no signal.
void LearnerFormModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// fillFrom() accepts exactly these two values, so a new option has to be added there as well.
QVariantList LearnerFormModel::genderOptions() const
{
    return {pickerOptionMap({QStringLiteral("f"), text(QStringLiteral("register.genderF")), {}}),
            pickerOptionMap({QStringLiteral("m"), text(QStringLiteral("register.genderM")), {}})};
}

QVariantList LearnerFormModel::administrationOptions() const
{
    // The explicit this-> is needed because the local variable of the same name hides the method
    // from its own initialiser on.
    const std::string lang = this->lang().toStdString();
    QVariantList options;
    for (const Administration& administration : m_administrations)
        options.append(pickerOptionMap(
            {fromStd(administration.id), fromStd(administration.name.localize(lang)),
             administration.group ? fromStd(administration.group->localize(lang)) : QString()}));
    return options;
}

QVariantList LearnerFormModel::regionOptions() const
{
    const std::string lang = this->lang().toStdString();
    QVariantList options;
    for (const Region& region : m_regions)
        options.append(pickerOptionMap({fromStd(region.id), fromStd(region.name.localize(lang)), {}}));
    return options;
}

// Both lists are replaced before the one signal, so QML never reads a new list beside an old one.
// Without a repository the earlier lists stay.
bool LearnerFormModel::readReferenceLists()
{
    LearningRepository* repo = repository();
    if (!repo)
        return false;
    m_administrations = repo->listAdministrations();
    m_regions = repo->listRegions();
    emit optionsChanged();
    return true;
}

bool LearnerFormModel::validate()
{
    const QString required = QStringLiteral("register.required");
    const QString selectRequired = QStringLiteral("register.selectRequired");
    auto blank = [](const QString& text) { return trimmedText(text).isEmpty(); };
    // Collected apart from m_errors, so that the page is told once, and only if the outcome
    // differs from what it shows.
    Errors next;
    next.fullName = blank(m_fullName) ? required : QString();
    next.phone = blank(m_phone) ? required : QString();
    next.staffNumber = blank(m_staffNumber) ? required : QString();
    next.jobTitle = blank(m_jobTitle) ? required : QString();
    // The gender is optional, when registering and when editing the profile alike.
    next.administration = m_administrationId.isEmpty() ? selectRequired : QString();
    next.region = m_regionId.isEmpty() ? selectRequired : QString();
    if (next != m_errors) {
        m_errors = next;
        emit errorsChanged();
    }
    // Compared with an empty set of errors, so a field added to Errors counts here without another
    // change. The messages are already updated when invalidSubmission goes out, so its handler can
    // read firstInvalidField.
    const bool valid = next == Errors{};
    if (!valid)
        emit invalidSubmission();
    return valid;
}

// The order of this table decides which field is reported, so it has to follow the order of the
// form.
QString LearnerFormModel::firstInvalidField() const
{
    const std::pair<const char*, const QString*> fields[] = {
        {"fullName", &m_errors.fullName}, {"phone", &m_errors.phone},
        {"staffNumber", &m_errors.staffNumber}, {"jobTitle", &m_errors.jobTitle},
        {"gender", &m_errors.gender}, {"administration", &m_errors.administration},
        {"region", &m_errors.region}};
    for (const auto& [name, error] : fields) {
        if (!error->isEmpty())
            return QLatin1String(name);
    }
    return {};
}

// Lists the fields in the same order as firstInvalidField(), so that the field announced is the
// one that takes the focus. If phone and region failed, the count is 2, the label is that of the
// phone and the plural pattern is used.
QString LearnerFormModel::errorSummary() const
{
    const std::pair<const char*, const QString*> fields[] = {
        {"register.fullName", &m_errors.fullName}, {"register.phone", &m_errors.phone},
        {"register.matricule", &m_errors.staffNumber}, {"register.jobTitle", &m_errors.jobTitle},
        {"register.gender", &m_errors.gender}, {"register.administration", &m_errors.administration},
        {"register.region", &m_errors.region}};
    int count = 0;
    QString first;
    for (const auto& [labelKey, error] : fields) {
        if (error->isEmpty())
            continue;
        if (count++ == 0)
            first = text(QLatin1String(labelKey));
    }
    if (count == 0)
        return {};
    const QString pattern = text(count == 1 ? QStringLiteral("a11y.formError") : QStringLiteral("a11y.formErrors"));
    // replace() changes its text in place, hence the copy of the constant pattern. The label goes
    // in last, so nothing inside it is taken for "{n}".
    return QString(pattern).replace(QStringLiteral("{n}"), QString::number(count)).replace(QStringLiteral("{field}"), first);
}

Learner LearnerFormModel::buildLearner(const std::string& id, const std::string& createdAt) const
{
    Learner learner;
    learner.id = id;
    learner.fullName = trimmedText(m_fullName).toStdString();
    learner.phone = trimmedText(m_phone).toStdString();
    // The form's staff number is the record's matricule; fillFrom() maps it back.
    learner.matricule = trimmedText(m_staffNumber).toStdString();
    learner.administrationId = m_administrationId.toStdString();
    learner.regionId = m_regionId.toStdString();
    learner.gender = optionalText(m_gender);
    learner.birthDate = optionalText(m_birthDate);
    learner.jobTitle = trimmedText(m_jobTitle).toStdString();
    learner.createdAt = createdAt;
    // Every record built here starts as not synced, an edited learner's included.
    learner.synced = false;
    return learner;
}

// Goes through the setters, so each changed field notifies QML and a filled one loses its old
// error.
void LearnerFormModel::fillFrom(const Learner& learner)
{
    setFullName(fromStd(learner.fullName));
    setPhone(fromStd(learner.phone));
    setStaffNumber(fromStd(learner.matricule));
    setJobTitle(fromStd(learner.jobTitle.value_or(std::string())));
    // With lists not yet read, no id is found and the choice is emptied; validate() then asks for
    // a new one.
    const bool administrationOffered =
        std::any_of(m_administrations.begin(), m_administrations.end(),
                    [&](const Administration& a) { return a.id == learner.administrationId; });
    setAdministrationId(administrationOffered ? fromStd(learner.administrationId) : QString());
    const bool regionOffered = std::any_of(m_regions.begin(), m_regions.end(),
                                           [&](const Region& r) { return r.id == learner.regionId; });
    setRegionId(regionOffered ? fromStd(learner.regionId) : QString());
    const QString gender = fromStd(learner.gender.value_or(std::string()));
    // Any stored value other than the two offered is shown as no choice.
    setGender(gender == QLatin1String("f") || gender == QLatin1String("m") ? gender : QString());
    setBirthDate(fromStd(learner.birthDate.value_or(std::string())));
}

} // namespace quillora
