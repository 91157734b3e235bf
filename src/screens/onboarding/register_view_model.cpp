/*
 * Registers a new learner after asking the server whether phone and birth date are already known.
 * A valid submit starts a coroutine that looks the account up, then either reports a duplicate or
 * saves the learner locally and tells the services. A duplicate stops the save and leaves the user
 * to change the form or go on to the restore page. The consent line and its links to the legal
 * pages are also built here.
 */
#include "screens/onboarding/register_view_model.h"

#include "logging/log_categories.h"
#include "logic/iso_time.h"
#include "screens/common/legal_view_model.h"

#include <QPointer>
#include <QtDebug>

#include <exception>
#include <stdexcept>

namespace quillora {

void RegisterViewModel::load()
{
    try {
        readReferenceLists();
    } catch (const std::exception& e) {
        // The form still shows; the pickers stay empty and the hint tells why.
        qCWarning(lcStorage).noquote() << "reference lists not read:" << e.what();
    }
    setLoading(false);
    // Emitted after loading has ended, because referenceListsMissing is false while loading and is
    // announced by this signal.
    emit optionsChanged();
}

QString RegisterViewModel::duplicateNameLine() const
{
    if (trimmedText(m_duplicateName).isEmpty())
        return {};
    return text(QStringLiteral("register.duplicateName")).replace(QStringLiteral("{n}"), m_duplicateName);
}

void RegisterViewModel::openRestore()
{
    navigate(PageRequest::to(Page::Restore));
}

void RegisterViewModel::restoreFoundAccount()
{
    // Hands over the same trimmed phone and birth date that the lookup used, so they need not be
    // typed again.
    navigate(PageRequest::restore(trimmedText(phone()), birthDate()));
}

QString RegisterViewModel::consentText() const
{
    // Titles and joining texts are escaped because the result is rich text; only the link markup
    // may act as markup. The names "terms" and "privacy" are what openLegal receives back.
    auto link = [this](const char* name, LegalViewModel::Document document) {
        return QStringLiteral("<a href=\"%1\"><b>%2</b></a>")
            .arg(QLatin1String(name), LegalViewModel::titleOf(document, lang()).toHtmlEscaped());
    };
    return text(QStringLiteral("register.consentPrefix")).toHtmlEscaped() +
           link("terms", LegalViewModel::Document::TermsOfUse) +
           text(QStringLiteral("register.consentAnd")).toHtmlEscaped() +
           link("privacy", LegalViewModel::Document::PrivacyPolicy) + QLatin1Char('.');
}

QString RegisterViewModel::termsTitle() const
{
    return LegalViewModel::titleOf(LegalViewModel::Document::TermsOfUse, lang());
}

QString RegisterViewModel::privacyTitle() const
{
    return LegalViewModel::titleOf(LegalViewModel::Document::PrivacyPolicy, lang());
}

void RegisterViewModel::openLegal(const QString& link)
{
    // Anything other than "privacy" opens the terms of use.
    const auto document = link == QLatin1String("privacy") ? LegalViewModel::Document::PrivacyPolicy
                                                           : LegalViewModel::Document::TermsOfUse;
    navigate(PageRequest::legal(static_cast<int>(document)));
}

void RegisterViewModel::submit()
{
    if (busy() || !validate())
        return;
    setBusy(true);
    // The coroutine takes its own copies, so the lookup does not depend on the fields while it
    // waits.
    submitTask(trimmedText(phone()), birthDate());
}

QCoro::Task<> RegisterViewModel::submitTask(QString phone, QString birthDate)
{
    // The screen can close during the lookup. The guarded pointer reveals that, and the shared
    // pointer keeps the services alive until the coroutine ends.
    QPointer<RegisterViewModel> self(this);
    const std::shared_ptr<ScreenServices> services = sharedServices();
    if (!services) {
        setBusy(false);
        co_return;
    }

    // Any failure of the check reads as "no such registration", so that registering works offline.
    std::optional<QString> existingName;
    // Without a birth date the server is not asked and the registration goes straight to saving.
    if (!birthDate.isEmpty()) {
        std::string birthDateText = birthDate.toStdString();
        std::string phoneText = phone.toStdString();
        const AccountLookup lookup =
            co_await services->lookUpAccount(std::move(birthDateText), std::move(phoneText));
        // A found account without a name still sets an empty text here, so it counts as a
        // duplicate; an unset optional means no duplicate.
        if (lookup.status == AccountLookup::Status::Found && lookup.account)
            existingName = QString::fromStdString(lookup.account->learner.fullName);
    }
    // Checked before any member is touched. If the screen closed during the lookup, nothing is
    // saved.
    if (!self)
        co_return;

    if (existingName) {
        // The name is stored before the signal, since duplicateNameLine is read again when it
        // fires. Busy is cleared so that the form can be submitted again, which repeats the
        // lookup.
        m_duplicateName = *existingName;
        setBusy(false);
        emit duplicateFound();
        co_return;
    }

    const Learner learner = buildLearner(services->newId(), formatUtcIso(services->clock().now()));
    try {
        // Fetched only after the wait, so a profile closed in the meantime shows up as null and
        // takes the same path as a failed write.
        LearningRepository* repo = services->repository();
        if (!repo)
            throw std::runtime_error("no open profile");
        repo->saveLearner(learner);
    } catch (const std::exception& e) {
        qCWarning(lcStorage).noquote() << "registration not saved:" << e.what();
        if (self) {
            setBusy(false);
            emit snackBar(text(QStringLiteral("error.title")));
        }
        co_return;
    }
    // Uses the local services and learner, as this call may close the screen; the guard is tested
    // again before the signal.
    services->onLearnerSaved(learner);
    // The registration stays busy: the root now shows the global placement test.
    if (self)
        emit registered();
}

} // namespace quillora
