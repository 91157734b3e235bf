/*
 * Loads the current learner into the inherited form and saves the edited details back. Loading
 * keeps the stored learner, whose id and creation time a later save reuses, so editing updates the
 * same registration.
 */
#include "screens/onboarding/profile_view_model.h"

#include "logging/log_categories.h"

#include <QPointer>
#include <QtDebug>

#include <exception>
#include <stdexcept>

namespace quillora {

void ProfileViewModel::load()
{
    try {
        m_learner = services() ? services()->currentLearner() : std::nullopt;
        readReferenceLists();
        if (m_learner)
            fillFrom(*m_learner);
    } catch (const std::exception& e) {
        qCWarning(lcStorage).noquote() << "profile not read:" << e.what();
    }
    // Reached after a read failure too, so the page does not stay in its loading state.
    setLoading(false);
}

void ProfileViewModel::submit()
{
    if (busy() || !validate())
        return;
    if (!m_learner)
        return;
    setBusy(true);
    // Saved unsynced even when nothing changed, so that the server receives it again.
    const Learner learner = buildLearner(m_learner->id, m_learner->createdAt);
    try {
        LearningRepository* repo = repository();
        // Thrown into the handler below, so that a closed profile ends like a failed write:
        // logged, released and reported.
        if (!repo)
            throw std::runtime_error("no open profile");
        repo->saveLearner(learner);
    } catch (const std::exception& e) {
        qCWarning(lcStorage).noquote() << "profile not saved:" << e.what();
        setBusy(false);
        emit snackBar(text(QStringLiteral("error.title")));
        return;
    }
    m_learner = learner;
    // The notification may destroy this model. The guard detects that, and passing the local
    // learner instead of the member keeps the argument alive throughout.
    QPointer<ProfileViewModel> self(this);
    services()->onLearnerSaved(learner);
    if (!self)
        return;
    setBusy(false);
    emit saved(text(QStringLiteral("profile.saved")));
}

} // namespace quillora
