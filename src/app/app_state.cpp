#include "app/app_state.h"

#include "app/failure_text.h"
#include "app/platform_look.h"
#include "logging/log_categories.h"
#include "session/profile_choice.h"

#include <QJSEngine>
#include <QtDebug>

namespace quillora {

namespace {

AppState* g_instance = nullptr;

AppStateDeps withDefaults(AppStateDeps deps)
{
    if (!deps.clock)
        deps.clock = &SystemClock::instance();
    return deps;
}

} // namespace

AppState::AppState(AppStateDeps deps, QObject* parent)
    : QObject(parent), m_deps(withDefaults(deps)), m_settings(m_deps.look),
      m_sync(*m_deps.clock, m_settings, m_deps.limits.autoSyncDebounce, m_deps.limits.syncRetryDelays)
{
    m_settings.setPersistence([this](const char* key, const std::string& value) { writeSetting(key, value); },
                              [this](const std::string& code) { saveRegistryLang(code); });
    connect(&m_settings, &SettingsController::langChanged, this, &AppState::langChanged);
    m_sync.setAfterRun([this](std::shared_ptr<ProfileSession> session, bool atOpening) {
        return afterSync(std::move(session), atOpening);
    });
    m_sync.followLifecycle(m_deps.lifecycle);
    // The backup of the day while a profile stays open for days: checked hourly, taken daily.
    m_backupTimer.setInterval(std::chrono::hours(1));
    connect(&m_backupTimer, &QTimer::timeout, this, &AppState::backUpIfDue);
}

AppState::~AppState()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void AppState::setInstance(AppState* state)
{
    g_instance = state;
}

AppState* AppState::instance()
{
    return g_instance;
}

AppState* AppState::create(QQmlEngine*, QJSEngine*)
{
    Q_ASSERT_X(g_instance, "AppScope", "the entry point creates the root state before loading QML");
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    // The interface is about to read the first screen: the opening ends now, so that the screen
    // built first is already the right one. Its database has been opening meanwhile.
    g_instance->finishStart();
    return g_instance;
}

void AppState::start()
{
    UiSettings next = m_settings.values();
    next.lang = (m_deps.look ? m_deps.look->interfaceLanguage() : QStringLiteral("fr")).toStdString();
    m_settings.apply(next);
    loadRegistry();
    // The health check reads the whole file, which grows with the learner's history, and the
    // first reading of the programme decodes every course: both run while the interface loads
    // rather than before. The opening prepares the content again, at little cost once done, and
    // says any failure of it where it belongs.
    if (const ProfileChoice choice = chooseProfileToOpen(m_registry); !choice.learnerPicks) {
        std::string dbFile = choice.dbFile();
        auto database = std::async(std::launch::async, [storage = m_deps.storage, dbFile] {
            OpenedDatabase opened = storage->openDatabase(dbFile);
            try {
                prepareProfileContent(*opened.repository, storage->assets());
            } catch (...) {
            }
            return opened;
        });
        m_earlyOpening = EarlyOpening{std::move(dbFile), std::move(database)};
    }
    m_startPending = true;
    QTimer::singleShot(0, this, &AppState::finishStart);
}

void AppState::finishStart()
{
    if (!m_startPending)
        return;
    m_startPending = false;
    openChosenProfile();
}

void AppState::retry()
{
    bootstrap();
}

void AppState::writeSetting(const char* key, const std::string& value)
{
    if (!m_session)
        return;
    try {
        m_session->writeSetting(key, value);
    } catch (...) {
        // The setting stays applied for this run.
        qCWarning(lcStorage).noquote() << "setting not saved:" << key << failureText(std::current_exception());
    }
}

void AppState::saveRegistryLang(const std::string& code)
{
    if (!m_registry)
        return;
    m_registry->setLang(code);
    try {
        m_registry->save();
    } catch (...) {
        qCWarning(lcStorage).noquote() << "registry not saved:" << failureText(std::current_exception());
    }
}

// ---------------------------------------------------------------------------------------------
// Reading and routing

QString AppState::learnerName() const
{
    return m_learner ? QString::fromStdString(m_learner->fullName) : QString();
}

bool AppState::hasRegisteredProfiles() const
{
    return m_registry && m_registry->hasRegistered();
}

std::vector<LearnerProfile> AppState::profiles() const
{
    return m_registry ? m_registry->registered() : std::vector<LearnerProfile>{};
}

void AppState::setLearner(std::optional<Learner> learner)
{
    const bool changed = learner != m_learner;
    m_learner = std::move(learner);
    if (changed) {
        emit learnerChanged();
        updateView();
    }
}

void AppState::setGlobalPlacementDone(bool done)
{
    if (done == m_globalPlacementDone)
        return;
    m_globalPlacementDone = done;
    emit globalPlacementDoneChanged();
    updateView();
}

void AppState::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyChanged();
    updateView();
}

void AppState::setPickingProfile(bool picking)
{
    if (picking == m_pickingProfile)
        return;
    m_pickingProfile = picking;
    emit pickingProfileChanged();
    updateView();
}

void AppState::setStartupError(std::optional<QString> error)
{
    if (error == m_startupError)
        return;
    m_startupError = std::move(error);
    emit startupErrorChanged();
    updateView();
}

void AppState::updateView()
{
    static_assert(static_cast<int>(View::Home) == static_cast<int>(StartScreen::Home));
    const auto next = static_cast<View>(chooseStartScreen({m_startupError.has_value(), m_ready, m_pickingProfile,
                                                           m_learner.has_value(), m_globalPlacementDone}));
    if (next == m_view)
        return;
    m_view = next;
    emit viewChanged();
}

} // namespace quillora
