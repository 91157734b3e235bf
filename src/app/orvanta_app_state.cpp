/*
 * Holds the application's root state: the open profile, its learner, the settings, the
 * synchronisation and the view to show. start picks a language and runs bootstrap, which chooses
 * between opening a profile and showing the picker; openProfileTask then opens the session, loads
 * what it holds, synchronises within a time limit and sets m_ready. Setters store a value, signal
 * the change and, where the view depends on it, call updateView. Tasks can outlast this object or
 * the session they began with, so those that write state after a wait first check a QPointer and,
 * if they hold a session, compare it with m_session.
 */
#include "app/orvanta_app_state.h"

#include "app/app_lifecycle.h"
#include "app/connectivity_monitor.h"
#include "app/decimal_text.h"
#include "app/platform_look.h"
#include "data/placement_store.h"
#include "i18n/strings.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QtDebug>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace quillora {

namespace {

// Not owned: setInstance stores the pointer, create hands it to QML, and the destructor clears it.
OrvantaAppState* g_instance = nullptr;

// Needs a non-null pointer; callers pass std::current_exception() from inside a catch block.
QString describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Startup failures go to the console in French, where support staff look for them.
void logBootstrap(const char* what, const QString& error, const QString& step)
{
    qWarning().noquote()
        << QStringLiteral("[bootstrap] %1 : %2\n  étape : %3").arg(QString::fromUtf8(what), error, step);
}

} // namespace

OrvantaAppState::OrvantaAppState(AppStateDeps deps, QObject* parent) : QObject(parent), m_deps(deps)
{
    if (!m_deps.clock)
        m_deps.clock = &SystemClock::instance();
    // Single shot, and restarted by each scheduleAutoSync, so a burst of changes ends in one
    // automatic synchronisation after the last of them.
    m_autoSyncTimer.setSingleShot(true);
    m_autoSyncTimer.setInterval(m_deps.limits.autoSyncDebounce);
    connect(&m_autoSyncTimer, &QTimer::timeout, this, [this] { autoSync(false); });
    if (m_deps.lifecycle)
        connect(m_deps.lifecycle, &AppLifecycle::resumed, this, [this] { autoSync(false); });
    if (m_deps.look)
        connect(m_deps.look, &PlatformLook::systemDarkChanged, this, [this] {
            // With a fixed light or dark theme, isDark does not depend on the system, so there is
            // nothing to signal.
            if (m_settings.themeMode == ThemeMode::System)
                emit isDarkChanged();
        });
}

OrvantaAppState::~OrvantaAppState()
{
    // Another state may have been installed since; its pointer must stay.
    if (g_instance == this)
        g_instance = nullptr;
    m_autoSyncTimer.stop();
    disconnect(m_connectivitySubscription);
}

void OrvantaAppState::setInstance(OrvantaAppState* state)
{
    g_instance = state;
}

OrvantaAppState* OrvantaAppState::create(QQmlEngine*, QJSEngine*)
{
    Q_ASSERT_X(g_instance, "AppScope", "the entry point creates the root state before loading QML");
    // The engine would otherwise take ownership of the object that create returns and delete it,
    // though the entry point owns it.
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

void OrvantaAppState::start()
{
    // A first guess for the screens shown before anything is read: any platform language but
    // English gives French. bootstrap then lets the registry's language replace it.
    const QString platformLang = m_deps.look ? m_deps.look->localeLanguage() : QString();
    m_settings.lang = platformLang == QLatin1String("en") ? "en" : "fr";
    emit langChanged();
    bootstrap();
}

void OrvantaAppState::retry()
{
    bootstrap();
}

// ---------------------------------------------------------------------------------------------
// Opening

QCoro::Task<> OrvantaAppState::bootstrap()
{
    setReady(false);
    setStartupError(std::nullopt);
    std::optional<LearnerProfile> toOpen;
    bool pick = false;
    try {
        // Loaded once and kept, so a retry after a failed opening does not read it again. A failed
        // load resets it below, and the next retry reads it anew.
        if (!m_registry) {
            m_registry.emplace(m_deps.storage->loadRegistry());
            emit profilesChanged();
        }
        if (const auto& lang = m_registry->lang();
            lang && isSupportedLang(*lang) && *lang != m_settings.lang) {
            m_settings.lang = *lang;
            emit langChanged();
        }
        // Three cases: an active profile opens directly; with nobody registered the first profile
        // opens; with registered profiles but none active, as after a logout, the learner has to
        // pick.
        if (auto active = m_registry->active())
            toOpen = std::move(active);
        else if (!m_registry->hasRegistered())
            toOpen = m_registry->firstProfile();
        else
            pick = true;
    } catch (...) {
        logBootstrap("registre des apprenants illisible", describe(std::current_exception()),
                     QStringLiteral("lecture du registre"));
        // An unreadable registry does not stop the start: toOpen stays empty, openProfileTask
        // falls back to the first profile's database, and rememberProfile does nothing while there
        // is no registry.
        m_registry.reset();
        emit profilesChanged();
        toOpen.reset();
    }
    if (pick) {
        showPicker();
        co_return;
    }
    co_await openProfileTask(std::move(toOpen));
}

// Takes the profile by value, so the coroutine keeps its own copy across the waits. The session it
// opens also serves as its identity: after a wait, a different m_session means that the profile
// was closed or replaced meanwhile.
QCoro::Task<> OrvantaAppState::openProfileTask(std::optional<LearnerProfile> profile)
{
    QPointer<OrvantaAppState> self(this);
    setStartupError(std::nullopt);
    setReady(false);
    setPickingProfile(false);
    m_profile = profile;
    updateView();

    // Updated before each stage, so that the log entry in the catch block names the stage that
    // failed.
    QString step = QStringLiteral("ouverture de la base");
    std::shared_ptr<ProfileSession> session;
    try {
        session = m_deps.storage->open(profile ? profile->dbFile : kFirstProfileDbFile);
        // Published before the slow stages, because startSync runs on m_session.
        m_session = session;
        emit sessionChanged();

        step = QStringLiteral("lecture des réglages");
        UiSettings next = m_settings;
        applyStoredSettings(next, [&session](const std::string& key) { return session->setting(key); });
        // Goes through applySettings as one change, so signals are sent just for the values that
        // differ.
        applySettings(next);

        step = QStringLiteral("contenu initial, cours et inscriptions");
        session->prepareContent(m_deps.storage->assets());

        step = QStringLiteral("lecture de l'apprenant");
        setLearner(session->currentLearner());

        // The first synchronisation may outlast its limit; it then finishes in the background
        // and any synchronisation asked for meanwhile joins it.
        const auto firstSync = startSync(true);
        // Waits for the run to settle or for the limit to pass, whichever comes first. A failed
        // run does not throw here, so opening goes on with local data.
        co_await firstSync->settledWithin(m_deps.limits.firstSync);
        // Ends quietly: whoever closed or replaced the session has already set the state to show,
        // and going on would overwrite it.
        if (!self || m_session != session)
            co_return;

        step = QStringLiteral("statut du positionnement");
        const bool placementDone = co_await placementStatusAtOpening(session, m_learner);
        if (!self || m_session != session)
            co_return;
        setGlobalPlacementDone(placementDone);

        step = QStringLiteral("éléments à synchroniser");
        computePending();

        step = QStringLiteral("enregistrement du profil");
        // A failure to save the registry fails the opening here, whereas onRegistered logs it and
        // goes on.
        rememberProfile();

        if (m_deps.connectivity) {
            // A retry can come here with the earlier connection still in place; two of them would
            // run the handler twice for one change.
            disconnect(m_connectivitySubscription);
            m_connectivitySubscription =
                connect(m_deps.connectivity, &ConnectivityMonitor::connectivityChanged, this,
                        &OrvantaAppState::onConnectivityChanged);
        }
        // Comes last, since until then updateView keeps the splash screen up, even when the
        // learner and placement setters have run.
        setReady(true);
    } catch (...) {
        const QString error = describe(std::current_exception());
        logBootstrap("échec du démarrage", error, step);
        if (!self)
            co_return;
        setStartupError(error);
        setReady(false);
    }
}

QCoro::Task<bool> OrvantaAppState::placementStatusAtOpening(std::shared_ptr<ProfileSession> session,
                                                            std::optional<Learner> learner)
{
    // Asks with the server first, but for a limited time. value() is read just when the answer has
    // settled without failing; an answer that comes after the limit is ignored.
    const auto withServer = PendingResult::track(session->network().globalPlacementDone(learner, true));
    if (co_await withServer->settledWithin(m_deps.limits.placementStatus) && !withServer->failed())
        co_return withServer->value();
    // The local answer alone; its failure fails the opening.
    co_return co_await session->network().globalPlacementDone(learner, false);
}

void OrvantaAppState::rememberProfile()
{
    // Without a learner nobody has registered in this profile yet, so it stays out of the
    // registry. showProfiles relies on that to recognise a database it may delete.
    if (!m_registry || !m_profile || !m_learner)
        return;
    m_profile = m_profile->withLearner(*m_learner, m_deps.clock->now());
    m_registry->remember(*m_profile);
    emit profilesChanged();
}

void OrvantaAppState::showPicker()
{
    m_profile.reset();
    setStartupError(std::nullopt);
    // Set before m_ready: when coming from the splash screen, the other order would pass through
    // the welcome view, as there is no learner.
    setPickingProfile(true);
    setReady(true);
}

// ---------------------------------------------------------------------------------------------
// Session operations

void OrvantaAppState::closeProfile()
{
    // A timer left running could start a synchronisation for the next profile opened.
    m_autoSyncTimer.stop();
    disconnect(m_connectivitySubscription);
    m_connectivitySubscription = {};

    // Drops the reference without stopping the run, which finishes on its own. The next profile
    // then starts its own run instead of joining one that belongs to the old session.
    m_syncInFlight.reset();
    // m_session is emptied before the setters below send their signals, so slots and resumed tasks
    // already see that the profile is closed. The local pointer keeps the session alive until
    // close() has run.
    std::shared_ptr<ProfileSession> session = std::move(m_session);
    m_session.reset();
    setLearner(std::nullopt);
    setLastSyncAt(std::nullopt);
    setPendingValue(0);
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

void OrvantaAppState::logout()
{
    logoutTask();
}

QCoro::Task<> OrvantaAppState::logoutTask()
{
    QPointer<OrvantaAppState> self(this);
    // Unsent changes get one bounded attempt, joining a run already under way. Logout continues
    // whether that run succeeds, fails or exceeds the limit.
    if (m_pending > 0) {
        const auto run = doSync();
        co_await run->settledWithin(m_deps.limits.logoutSync);
        if (!self)
            co_return;
    }
    if (m_registry) {
        try {
            // With no active profile, the next start shows the picker, provided that somebody is
            // registered.
            m_registry->setActive(std::nullopt);
        } catch (...) {
            // The learner asked to leave: an unwritable registry only means this profile opens
            // again by itself at the next start.
            qWarning().noquote() << "registry not saved at logout:" << describe(std::current_exception());
        }
    }
    closeProfile();
    showPicker();
}

void OrvantaAppState::showProfiles()
{
    // Copied because showPicker clears m_profile. The session is closed before the file is
    // deleted, so the database is not removed while this state still has it open.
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
            qWarning().noquote() << "registry not saved:" << describe(std::current_exception());
        }
    }
    showPicker();
}

void OrvantaAppState::addLearner()
{
    if (!m_registry)
        return;
    closeProfile();
    // The new profile is not in the registry yet; rememberProfile adds it once a learner exists.
    openProfileTask(ProfileRegistry::newProfile());
}

void OrvantaAppState::openProfile(const LearnerProfile& profile)
{
    closeProfile();
    openProfileTask(profile);
}

void OrvantaAppState::onRegistered(const Learner& learner)
{
    // A restored account may bring its placement advice back: then the learner goes straight to
    // the home shell instead of taking the placement test again while the synchronisation (which
    // may not get through) is under way.
    if (!m_globalPlacementDone && m_session) {
        try {
            // Comes before setLearner: with the learner set first, updateView would show the
            // placement view before switching to the home view.
            setGlobalPlacementDone(positionnementGlobalFait(m_session->repository(), &learner));
        } catch (...) {
            qWarning().noquote() << "placement status not read:" << describe(std::current_exception());
        }
    }
    setLearner(learner);
    try {
        // Needs the learner set just above, and would return without saving otherwise.
        rememberProfile();
    } catch (...) {
        qWarning().noquote() << "profile not remembered:" << describe(std::current_exception());
    }
    doSync();
}

void OrvantaAppState::onPlacementDone()
{
    setGlobalPlacementDone(true);
    doSync();
}

void OrvantaAppState::onAccountDeleted()
{
    setLearner(std::nullopt);
    setPendingValue(0);
    setGlobalPlacementDone(false);
    // Put off until control is back in the event loop, so that the session is not closed while the
    // caller is still running. The learner is cleared at once, which already takes the view away
    // from the account.
    QTimer::singleShot(0, this, &OrvantaAppState::forgetCurrentProfile);
}

void OrvantaAppState::forgetCurrentProfile()
{
    if (!m_registry || !m_profile)
        return;
    const LearnerProfile profile = *m_profile;
    try {
        m_registry->forget(profile.id);
    } catch (...) {
        qWarning().noquote() << "registry not saved:" << describe(std::current_exception());
    }
    // Sent even when saving failed, because the registry may have changed in memory.
    emit profilesChanged();
    // Closes the session before its database file is deleted.
    closeProfile();
    try {
        m_deps.storage->deleteDatabase(profile.dbFile);
    } catch (...) {
    }
    // Other registered learners are offered the picker; with none left, the application starts
    // over in the first profile.
    if (m_registry->hasRegistered())
        showPicker();
    else
        openProfileTask(m_registry->firstProfile());
}

// ---------------------------------------------------------------------------------------------
// Settings

void OrvantaAppState::applySettings(const UiSettings& next)
{
    // isDark reads m_settings, so the old answer has to be taken before the exchange. The new
    // settings are stored whole before the first signal, so a slot sees them all. Going from
    // System to Dark on a dark desktop changes themeMode but not isDark, and sends
    // themeModeChanged alone.
    const bool wasDark = isDark();
    const UiSettings previous = std::exchange(m_settings, next);
    if (previous.lang != next.lang)
        emit langChanged();
    if (previous.themeMode != next.themeMode)
        emit themeModeChanged();
    if (wasDark != isDark())
        emit isDarkChanged();
    if (previous.textScale != next.textScale)
        emit textScaleChanged();
    if (previous.ttsVoice != next.ttsVoice)
        emit ttsVoiceChanged();
    if (previous.ttsRate != next.ttsRate)
        emit ttsRateChanged();
    if (previous.autoSyncCooldown != next.autoSyncCooldown)
        emit autoSyncCooldownChanged();
}

void OrvantaAppState::writeSetting(const char* key, const std::string& value)
{
    // Before a profile is open there is nowhere to store the value; it applies in memory.
    if (!m_session)
        return;
    try {
        m_session->writeSetting(key, value);
    } catch (...) {
        // The setting stays applied for this run.
        qWarning().noquote() << "setting not saved:" << key << describe(std::current_exception());
    }
}

bool OrvantaAppState::isDark() const
{
    // Without a platform look, the System mode counts as light.
    if (m_settings.themeMode == ThemeMode::System)
        return m_deps.look && m_deps.look->systemDark();
    return m_settings.themeMode == ThemeMode::Dark;
}

void OrvantaAppState::setThemeMode(ThemeMode mode)
{
    if (mode == m_settings.themeMode)
        return;
    UiSettings next = m_settings;
    next.themeMode = mode;
    applySettings(next);
    writeSetting(setting_keys::theme, themeModeName(mode));
}

void OrvantaAppState::toggleTheme()
{
    // Starts from what is displayed, so toggling leaves the System mode: a dark system gives
    // Light, a light one Dark.
    setThemeMode(isDark() ? ThemeMode::Light : ThemeMode::Dark);
}

void OrvantaAppState::setLang(const QString& code)
{
    const std::string lang = code.toStdString();
    // Stops an unsupported code before it reaches the settings, and avoids a write when nothing
    // changes.
    if (!isSupportedLang(lang) || lang == m_settings.lang)
        return;
    UiSettings next = m_settings;
    next.lang = lang;
    applySettings(next);
    persistLang(lang);
}

void OrvantaAppState::toggleLang()
{
    setLang(m_settings.lang == "fr" ? QStringLiteral("en") : QStringLiteral("fr"));
}

void OrvantaAppState::persistLang(const std::string& code)
{
    // Stored twice: in the profile's own settings, and in the registry, which bootstrap reads
    // before any profile is open. A registry that cannot be saved leaves the language applied for
    // this run.
    writeSetting(setting_keys::lang, code);
    if (m_registry) {
        m_registry->setLang(code);
        try {
            m_registry->save();
        } catch (...) {
        }
    }
}

void OrvantaAppState::setTextScale(double scale)
{
    // NaN differs from every number, itself included, so the equality test below would not stop
    // it.
    if (!std::isfinite(scale))
        return;
    // Clamped before the comparison, so asking for more when already at the upper bound changes
    // and writes nothing.
    scale = clampTextScale(scale);
    if (scale == m_settings.textScale)
        return;
    UiSettings next = m_settings;
    next.textScale = scale;
    applySettings(next);
    // 1 is stored as "1.0" and 1.15 as "1.15", which read back as the same doubles.
    writeSetting(setting_keys::textScale, shortestDecimal(scale));
}

void OrvantaAppState::setTtsRate(double rate)
{
    if (!std::isfinite(rate))
        return;
    // The same order as in setTextScale: refuse non-finite values, clamp, then compare.
    rate = clampTtsRate(rate);
    if (rate == m_settings.ttsRate)
        return;
    UiSettings next = m_settings;
    next.ttsRate = rate;
    applySettings(next);
    writeSetting(setting_keys::ttsRate, shortestDecimal(rate));
}

void OrvantaAppState::setTtsVoice(const QString& voice)
{
    // An empty name means that no voice is chosen. It is held as nullopt, stored as an empty
    // string, and given back as an empty string by ttsVoice().
    std::optional<std::string> chosen;
    if (!voice.isEmpty())
        chosen = voice.toStdString();
    if (chosen == m_settings.ttsVoice)
        return;
    UiSettings next = m_settings;
    next.ttsVoice = chosen;
    applySettings(next);
    writeSetting(setting_keys::ttsVoice, chosen.value_or(std::string()));
}

void OrvantaAppState::setAutoSyncCooldown(std::chrono::seconds cooldown)
{
    if (cooldown == m_settings.autoSyncCooldown)
        return;
    UiSettings next = m_settings;
    next.autoSyncCooldown = cooldown;
    applySettings(next);
    // Whole minutes are stored, rounded down: a cooldown of 90 seconds applies as such in this run
    // but is written as "1".
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(cooldown).count();
    writeSetting(setting_keys::cooldownMinutes, std::to_string(minutes));
}

void OrvantaAppState::setAutoSyncCooldownMinutes(int minutes)
{
    setAutoSyncCooldown(std::chrono::minutes(minutes));
}

int OrvantaAppState::autoSyncCooldownMinutes() const
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::minutes>(m_settings.autoSyncCooldown).count());
}

QString OrvantaAppState::ttsVoice() const
{
    return QString::fromStdString(m_settings.ttsVoice.value_or(std::string()));
}

// ---------------------------------------------------------------------------------------------
// Synchronisation

std::shared_ptr<PendingResult> OrvantaAppState::doSync()
{
    return startSync(false);
}

std::shared_ptr<PendingResult> OrvantaAppState::startSync(bool atOpening)
{
    // One run at a time: a caller that arrives during a run shares its result.
    if (m_syncInFlight)
        return m_syncInFlight;
    auto run = std::make_shared<PendingResult>();
    // Recorded before the run starts, because a run without a session finishes inside the call
    // below and clears m_syncInFlight itself. Recorded afterwards, the finished run would stay
    // there and block later ones.
    m_syncInFlight = run;
    runSyncOnce(run, m_session, atOpening);
    return run;
}

// Settles run in all cases: true when the synchronisation and the reading of the placement status
// went through, false on a failure or without a session. Exceptions end here, so callers look at
// the result instead of catching.
QCoro::Task<> OrvantaAppState::runSyncOnce(std::shared_ptr<PendingResult> run,
                                           std::shared_ptr<ProfileSession> session, bool atOpening)
{
    QPointer<OrvantaAppState> self(this);
    bool ok = false;
    if (session) {
        try {
            co_await session->network().synchronise();
            // A run that outlives its profile must not write into the next profile's state.
            if (self && m_session == session) {
                setLastSyncAt(m_deps.clock->now());
                setLearner(session->currentLearner());
                // At opening, openProfileTask reads the placement status and the pending count
                // itself, under its own time limit.
                if (!atOpening) {
                    const bool placementDone =
                        co_await session->network().globalPlacementDone(m_learner, true);
                    // Checked again, since the profile may have been closed during this second
                    // wait.
                    if (self && m_session == session) {
                        setGlobalPlacementDone(placementDone);
                        computePending();
                    }
                }
            }
            ok = true;
        } catch (...) {
            ok = false;
        }
    }
    // After closeProfile a newer run may be recorded here; an old one must not clear it.
    if (self && m_syncInFlight == run)
        m_syncInFlight.reset();
    // Comes after the clearing, so that a caller who continues on this result and asks again gets
    // a new run. It also settles when this object is gone, as others may hold the result.
    run->resolve(ok);
}

void OrvantaAppState::autoSync(bool force)
{
    if (!m_session)
        return;
    // The cooldown holds back a run just when nothing is pending and an earlier one succeeded.
    // With a cooldown of 15 minutes and a synchronisation 10 minutes ago, 0 pending changes return
    // here, while 1 pending change synchronises at once.
    if (!force && m_pending == 0 && m_lastSyncAt &&
        m_deps.clock->now() - *m_lastSyncAt < m_settings.autoSyncCooldown)
        return;
    doSync();
}

void OrvantaAppState::computePending()
{
    if (m_session)
        setPendingValue(m_session->countPending());
}

void OrvantaAppState::refreshPending()
{
    try {
        computePending();
    } catch (...) {
        // The previous count is kept, and nothing is scheduled on the strength of a number that
        // could not be read.
        qWarning().noquote() << "pending count not read:" << describe(std::current_exception());
        return;
    }
    if (m_pending > 0)
        scheduleAutoSync();
}

void OrvantaAppState::scheduleAutoSync()
{
    // Starting a running timer restarts its interval, which is what groups quick successive
    // changes.
    m_autoSyncTimer.start();
}

void OrvantaAppState::onConnectivityChanged(bool connected)
{
    // Taken before m_online changes, so that a move from offline to online can be told from a
    // repeated signal. Coming back online skips the cooldown.
    const bool wasOnline = m_online;
    if (m_online != connected) {
        m_online = connected;
        emit onlineChanged();
    }
    if (connected && !wasOnline)
        autoSync(true);
}

// ---------------------------------------------------------------------------------------------
// Reading and routing

QString OrvantaAppState::learnerName() const
{
    return m_learner ? QString::fromStdString(m_learner->fullName) : QString();
}

bool OrvantaAppState::hasRegisteredProfiles() const
{
    return m_registry && m_registry->hasRegistered();
}

std::vector<LearnerProfile> OrvantaAppState::profiles() const
{
    return m_registry ? m_registry->registered() : std::vector<LearnerProfile>{};
}

QDateTime OrvantaAppState::lastSyncAt() const
{
    // Gives an invalid QDateTime while no synchronisation has succeeded in this profile.
    if (!m_lastSyncAt)
        return {};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastSyncAt->time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count());
}

QString OrvantaAppState::t(const QString& lang, const QString& key) const
{
    return QString::fromStdString(quillora::t(lang.toStdString(), key.toStdString()));
}

void OrvantaAppState::setPendingValue(int pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    emit pendingChanged();
}

void OrvantaAppState::setLearner(std::optional<Learner> learner)
{
    // Compared before the move, which overwrites the old learner. The member is set before the
    // signal, so slots read the new one.
    const bool changed = learner != m_learner;
    m_learner = std::move(learner);
    if (changed) {
        emit learnerChanged();
        updateView();
    }
}

void OrvantaAppState::setGlobalPlacementDone(bool done)
{
    if (done == m_globalPlacementDone)
        return;
    m_globalPlacementDone = done;
    emit globalPlacementDoneChanged();
    updateView();
}

void OrvantaAppState::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyChanged();
    updateView();
}

void OrvantaAppState::setPickingProfile(bool picking)
{
    if (picking == m_pickingProfile)
        return;
    m_pickingProfile = picking;
    emit pickingProfileChanged();
    updateView();
}

void OrvantaAppState::setStartupError(std::optional<QString> error)
{
    if (error == m_startupError)
        return;
    m_startupError = std::move(error);
    emit startupErrorChanged();
    updateView();
}

void OrvantaAppState::setLastSyncAt(std::optional<TimePoint> when)
{
    if (when == m_lastSyncAt)
        return;
    m_lastSyncAt = when;
    emit lastSyncAtChanged();
}

void OrvantaAppState::updateView()
{
    // The order of the tests is the order of priority: an error hides everything, the splash
    // screen covers a profile still opening, and the picker comes before the learner tests because
    // no learner is set while it shows. For example, a learner loaded while m_ready is false still
    // gives Splash. Home is left when no test applies.
    View next = View::Home;
    if (m_startupError)
        next = View::StartupError;
    else if (!m_ready)
        next = View::Splash;
    else if (m_pickingProfile)
        next = View::ProfilePicker;
    else if (!m_learner)
        next = View::Welcome;
    else if (!m_globalPlacementDone)
        next = View::GlobalPlacement;
    // Several setters may run in a row without changing the outcome; the signal is then not
    // repeated.
    if (next == m_view)
        return;
    m_view = next;
    emit viewChanged();
}

} // namespace quillora
