// The open profile's life cycle: the opening sequence, closing, logout, switching learner and the
// account changes that move the learner to another screen.

#include "app/app_state.h"

#include "app/failure_text.h"
#include "data/placement_store.h"
#include "logging/log_categories.h"
#include "session/profile_choice.h"

#include <QPointer>
#include <QTimer>
#include <QtDebug>

namespace quillora {

namespace {

// Startup failures go to the console in French, where support staff look for them.
void logBootstrap(const char* what, const QString& error, const QString& step)
{
    qCWarning(lcApp).noquote()
        << QStringLiteral("[bootstrap] %1 : %2\n  étape : %3").arg(QString::fromUtf8(what), error, step);
}

// The placement status asked of the server. The question may outlive the wait for it at opening,
// and even the profile: the session it goes through is kept alive until it ends.
QCoro::Task<bool> placementStatusFromServer(std::shared_ptr<ProfileSession> session, std::optional<Learner> learner)
{
    co_return co_await session->network().globalPlacementDone(std::move(learner), true);
}

} // namespace

QCoro::Task<> AppState::bootstrap()
{
    loadRegistry();
    co_await openChosenProfile();
}

void AppState::loadRegistry()
{
    setReady(false);
    setStartupError(std::nullopt);
    try {
        if (!m_registry) {
            m_registry.emplace(m_deps.storage->loadRegistry());
            emit profilesChanged();
        }
        if (const auto& lang = m_registry->lang(); lang && isSupportedLang(*lang)) {
            UiSettings next = m_settings.values();
            next.lang = *lang;
            m_settings.apply(next);
        }
    } catch (...) {
        logBootstrap("registre des apprenants illisible", failureText(std::current_exception()),
                     QStringLiteral("lecture du registre"));
        m_registry.reset();
        emit profilesChanged();
    }
}

QCoro::Task<> AppState::openChosenProfile()
{
    const ProfileChoice choice = chooseProfileToOpen(m_registry);
    if (choice.learnerPicks) {
        showPicker();
        co_return;
    }
    co_await openProfileTask(choice.profile);
}

QCoro::Task<> AppState::openProfileTask(std::optional<LearnerProfile> profile)
{
    QPointer<AppState> self(this);
    // Another opening or a closing after this point makes this one stale: it then leaves the
    // state alone, its failure included.
    const quint64 opening = ++m_openingCount;
    const auto stillCurrent = [&] { return self && m_openingCount == opening; };
    setStartupError(std::nullopt);
    setReady(false);
    setPickingProfile(false);
    m_profile = profile;
    updateView();

    QString step = QStringLiteral("ouverture de la base");
    try {
        std::shared_ptr<ProfileSession> session = openSession(profile ? profile->dbFile : kFirstProfileDbFile);
        m_session = session;
        // The backup it was restored from is said before anything else; the synchronisation
        // that follows brings back what had reached the server since.
        setRestoredFrom(session->restoredFrom());
        m_sync.setSession(session);
        emit sessionChanged();

        step = QStringLiteral("lecture des réglages");
        UiSettings next = m_settings.values();
        applyStoredSettings(next, [&session](const std::string& key) { return session->setting(key); });
        m_settings.apply(next);

        step = QStringLiteral("contenu initial, cours et inscriptions");
        session->prepareContent(m_deps.storage->assets());

        step = QStringLiteral("lecture de l'apprenant");
        setLearner(session->currentLearner());

        // The first synchronisation may outlast its limit; it then finishes in the background
        // and any synchronisation asked for meanwhile joins it. A profile that already holds the
        // programme opens at once, its first synchronisation behind the home screen: on a weak
        // line, waiting would cost every start the whole limit for nothing.
        const auto firstSync = m_sync.startOpeningSync();
        if (!session->holdsProgramme()) {
            co_await firstSync->settledWithin(m_deps.limits.firstSync);
            if (!stillCurrent())
                co_return;
        }

        step = QStringLiteral("statut du positionnement");
        const bool placementDone = co_await placementStatusAtOpening(session, m_learner);
        if (!stillCurrent())
            co_return;
        setGlobalPlacementDone(placementDone);

        step = QStringLiteral("éléments à synchroniser");
        m_sync.computePending();

        step = QStringLiteral("enregistrement du profil");
        rememberProfile();

        m_sync.followConnectivity(m_deps.connectivity);
        backUpIfDue();
        m_backupTimer.start();
        qCInfo(lcApp).noquote() << "profile open:" << (profile ? QString::fromStdString(profile->id) : QStringLiteral("first"))
                                << "learner" << (m_learner ? QString::fromStdString(m_learner->id) : QStringLiteral("none"));
        setReady(true);
    } catch (...) {
        const QString error = failureText(std::current_exception());
        logBootstrap("échec du démarrage", error, step);
        if (!stillCurrent())
            co_return;
        m_startupErrorKey = QString::fromLatin1(startupFailureKey(std::current_exception()));
        setStartupError(error);
        setReady(false);
    }
}

std::shared_ptr<ProfileSession> AppState::openSession(const std::string& dbFile)
{
    // An early opening of another file is waited for and dropped as this one goes.
    std::optional<EarlyOpening> early = std::exchange(m_earlyOpening, std::nullopt);
    if (early && early->dbFile == dbFile)
        return m_deps.storage->sessionOver(dbFile, early->database.get());
    return m_deps.storage->open(dbFile);
}

QCoro::Task<bool> AppState::placementStatusAtOpening(std::shared_ptr<ProfileSession> session,
                                                     std::optional<Learner> learner)
{
    const auto withServer = PendingResult::track(placementStatusFromServer(session, learner));
    if (co_await withServer->settledWithin(m_deps.limits.placementStatus) && !withServer->failed())
        co_return withServer->value();
    // The local answer alone; its failure fails the opening.
    co_return co_await session->network().globalPlacementDone(learner, false);
}

QCoro::Task<> AppState::afterSync(std::shared_ptr<ProfileSession> session, bool atOpening)
{
    QPointer<AppState> self(this);
    setLearner(session->currentLearner());
    if (atOpening)
        co_return;
    backUpIfDue();
    const bool placementDone = co_await session->network().globalPlacementDone(m_learner, true);
    if (self && m_session == session)
        setGlobalPlacementDone(placementDone);
}

void AppState::rememberProfile()
{
    if (!m_registry || !m_profile || !m_learner)
        return;
    m_profile = m_profile->withLearner(*m_learner, m_deps.clock->now());
    m_registry->remember(*m_profile);
    emit profilesChanged();
}

void AppState::showPicker()
{
    m_profile.reset();
    setStartupError(std::nullopt);
    setPickingProfile(true);
    setReady(true);
}

void AppState::closeProfile()
{
    if (m_session)
        emit profileClosing();
    ++m_openingCount;
    // A start not finished yet is overtaken; its database, if opening, is waited for and closed.
    m_startPending = false;
    m_earlyOpening.reset();
    m_backupTimer.stop();
    setRestoredFrom(std::nullopt);
    std::shared_ptr<ProfileSession> session = std::move(m_session);
    m_session.reset();
    m_sync.setSession(nullptr);
    setLearner(std::nullopt);
    setGlobalPlacementDone(false);
    if (session) {
        try {
            session->close();
        } catch (...) {
            // Closing is best effort: every write is already committed.
        }
        emit sessionChanged();
    }
}

void AppState::logout()
{
    logoutTask();
}

QCoro::Task<> AppState::logoutTask()
{
    QPointer<AppState> self(this);
    if (m_sync.pending() > 0) {
        const auto run = m_sync.doSync();
        co_await run->settledWithin(m_deps.limits.logoutSync);
        if (!self)
            co_return;
    }
    if (m_registry) {
        try {
            m_registry->setActive(std::nullopt);
        } catch (...) {
            // The learner asked to leave: an unwritable registry only means this profile opens
            // again by itself at the next start.
            qCWarning(lcStorage).noquote() << "registry not saved at logout:" << failureText(std::current_exception());
        }
    }
    closeProfile();
    showPicker();
}

void AppState::showProfiles()
{
    const std::optional<LearnerProfile> previous = m_profile;
    closeProfile();
    // A profile in which nobody registered was never remembered: its file would be an orphan.
    if (previous && (!m_registry || !m_registry->byId(previous->id))) {
        try {
            m_deps.storage->deleteDatabase(previous->dbFile);
        } catch (...) {
        }
    }
    if (m_registry) {
        try {
            m_registry->setActive(std::nullopt);
        } catch (...) {
            qCWarning(lcStorage).noquote() << "registry not saved:" << failureText(std::current_exception());
        }
    }
    showPicker();
}

void AppState::addLearner()
{
    if (!m_registry)
        return;
    closeProfile();
    openProfileTask(ProfileRegistry::newProfile());
}

void AppState::openProfile(const LearnerProfile& profile)
{
    closeProfile();
    openProfileTask(profile);
}

void AppState::onLearnerSaved(const Learner& learner)
{
    // A restored account may bring its placement advice back: then the learner goes straight to
    // the home shell instead of taking the placement test again while the synchronisation (which
    // may not get through) is under way.
    if (!m_globalPlacementDone && m_session) {
        try {
            setGlobalPlacementDone(globalPlacementDoneOnDevice(m_session->repository(), &learner));
        } catch (...) {
            qCWarning(lcNet).noquote() << "placement status not read:" << failureText(std::current_exception());
        }
    }
    qCInfo(lcApp).noquote() << "learner saved:" << QString::fromStdString(learner.id);
    setLearner(learner);
    try {
        rememberProfile();
    } catch (...) {
        qCWarning(lcStorage).noquote() << "profile not remembered:" << failureText(std::current_exception());
    }
    m_sync.doSync();
}

void AppState::onPlacementDone()
{
    setGlobalPlacementDone(true);
    m_sync.doSync();
}

void AppState::onAccountDeleted()
{
    setLearner(std::nullopt);
    m_sync.clearPending();
    setGlobalPlacementDone(false);
    QTimer::singleShot(0, this, &AppState::forgetCurrentProfile);
}

void AppState::forgetCurrentProfile()
{
    if (!m_registry || !m_profile)
        return;
    const LearnerProfile profile = *m_profile;
    try {
        m_registry->forget(profile.id);
    } catch (...) {
        qCWarning(lcStorage).noquote() << "registry not saved:" << failureText(std::current_exception());
    }
    emit profilesChanged();
    closeProfile();
    try {
        m_deps.storage->deleteDatabase(profile.dbFile);
    } catch (...) {
    }
    if (m_registry->hasRegistered())
        showPicker();
    else
        openProfileTask(m_registry->firstProfile());
}

} // namespace quillora
