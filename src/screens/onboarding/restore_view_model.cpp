/*
 * Finds a registration on the server by phone and birth date and writes its history into the open
 * profile. Submit checks both fields, then a coroutine makes sure the profile has no local
 * history, asks the server, writes the result and makes the learner current. Until the write, a
 * closed screen or a failure ends the restore without changing the profile. Field errors and the
 * outcome are kept as text keys and turned into words when read.
 */
#include "screens/onboarding/restore_view_model.h"

#include "logging/log_categories.h"
#include "screens/onboarding/birth_date.h"
#include "screens/onboarding/learner_form_model.h"

#include <QPointer>
#include <QtDebug>

#include <exception>

namespace quillora {

RestoreViewModel::RestoreViewModel(QObject* parent) : ScreenModel(parent)
{
    // Since only keys are stored, a change of texts alters what the getters return; these
    // connections make QML read them again.
    connect(this, &ScreenModel::textsChanged, this, &RestoreViewModel::errorsChanged);
    connect(this, &ScreenModel::textsChanged, this, &RestoreViewModel::messageChanged);
}

void RestoreViewModel::setPhone(const QString& phone)
{
    if (phone == m_phone)
        return;
    m_phone = phone;
    emit phoneChanged();
}

void RestoreViewModel::setBirthDate(const QString& birthDate)
{
    // The parsed form is stored and compared, so typing the same date in another accepted way
    // emits no change.
    const QString stored = birthDateIso(parseBirthDate(birthDate));
    if (stored == m_birthDate)
        return;
    m_birthDate = stored;
    emit birthDateChanged();
}

void RestoreViewModel::setMessage(const QString& key)
{
    if (key == m_message)
        return;
    m_message = key;
    emit messageChanged();
}

void RestoreViewModel::submit()
{
    if (busy())
        return;
    // The server is asked only with both values: without a date it could match nobody.
    const QString phoneError =
        trimmedText(m_phone).isEmpty() ? QStringLiteral("register.required") : QString();
    const QString birthDateError = m_birthDate.isEmpty() ? QStringLiteral("register.required") : QString();
    // Both fields are judged before returning, so both can be marked at once. With a phone but no
    // date, only the date gets "register.required", and an error from an earlier attempt on the
    // phone is cleared.
    if (phoneError != m_phoneError || birthDateError != m_birthDateError) {
        m_phoneError = phoneError;
        m_birthDateError = birthDateError;
        emit errorsChanged();
    }
    if (!phoneError.isEmpty() || !birthDateError.isEmpty())
        return;
    setBusy(true);
    // Removes the previous outcome so that it does not stand beside the running search.
    setMessage({});
    submitTask(trimmedText(m_phone), m_birthDate);
}

QCoro::Task<> RestoreViewModel::submitTask(QString phone, QString birthDate)
{
    QPointer<RestoreViewModel> self(this);
    const std::shared_ptr<ScreenServices> services = sharedServices();
    // Releases the page and shows the outcome, or does nothing once the screen is gone. It does
    // not end the coroutine, so each call is followed by co_return.
    auto finish = [&](const char* key) {
        if (!self)
            return;
        setBusy(false);
        setMessage(QString::fromLatin1(key));
    };

    // Missing services give a null repository, which returns below before services is
    // dereferenced.
    LearningRepository* repo = services ? services->repository() : nullptr;
    try {
        // Restoring over local history could hide work that has not reached the server yet.
        if (!repo || !repo->hasNoLocalHistory()) {
            finish("restore.deviceNotEmpty");
            co_return;
        }
    } catch (const std::exception& e) {
        // If the history cannot be read, it is not known to be empty, so the restore stops before
        // the server is asked.
        qCWarning(lcStorage).noquote() << "local history not read:" << e.what();
        finish("restore.offline");
        co_return;
    }

    std::string birthDateText = birthDate.toStdString();
    std::string phoneText = phone.toStdString();
    const AccountLookup lookup =
        co_await services->lookUpAccount(std::move(birthDateText), std::move(phoneText));
    // Nothing has been written yet, so a closed screen simply abandons the restore.
    if (!self)
        co_return;
    // Only a single clear match goes on; the other outcomes each show their own message and leave
    // the profile as it was.
    switch (lookup.status) {
    case AccountLookup::Status::Found:
        break;
    case AccountLookup::Status::NotFound:
        finish("restore.notFound");
        co_return;
    case AccountLookup::Status::Ambiguous:
        finish("restore.ambiguous");
        co_return;
    case AccountLookup::Status::Unreachable:
        finish("restore.offline");
        co_return;
    }

    // The profile may have been closed while the server answered.
    repo = services->repository();
    if (!lookup.account || !repo) {
        finish("restore.offline");
        co_return;
    }
    // Refers into lookup, which lives in the coroutine's frame and so stays valid across the wait
    // below.
    const RestoredAccount& account = *lookup.account;
    try {
        repo->restoreFromServer(account.approvedCertificates, account.attempts, account.enrollments,
                                account.learner, account.progress);
    } catch (const std::exception& e) {
        qCWarning(lcStorage).noquote() << "restore not written:" << e.what();
        finish("restore.offline");
        co_return;
    }
    // From here on only local objects are used, so the remaining steps also work without the
    // screen. The advice is awaited before the learner is announced as current.
    co_await services->recoverPlacementAdvice(account.learner.id);
    // The history is written: the learner becomes current even if the screen was closed
    // meanwhile, or the profile would hold a learner that the root does not know of.
    services->onLearnerSaved(account.learner);
    // Success does not go through finish: busy stays set while the page reacts to the signal.
    if (self)
        emit restored(text(QStringLiteral("restore.done")));
}

} // namespace quillora
