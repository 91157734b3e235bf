/*
 * Lets the account screens reach the root state through the screen services interface. The
 * services note the session open when they are made, and learner reads and notifications go
 * through only while the root state still reports that same session. Texts need the root state
 * alone; the clock and new ids need neither.
 */
#include "screens/app_scope_services.h"

#include "app/orvanta_app_state.h"
#include "logic/ids.h"

#include <QPointer>

namespace quillora {

namespace {

class AppScopeServices final : public ScreenServices {
public:
    explicit AppScopeServices(OrvantaAppState& app) : m_app(&app), m_session(app.session()) {}

    LearningRepository* repository() override { return nullptr; }

    std::optional<Learner> currentLearner() override
    {
        // An open session may still have no learner, so this is tested before the dereference
        // below.
        if (!stillOpen() || !m_app->learner())
            return std::nullopt;
        const ProfileLearner& current = *m_app->learner();
        Learner learner;
        learner.id = current.id;
        learner.fullName = current.fullName;
        learner.phone = current.phone;
        learner.matricule = current.matricule;
        return learner;
    }

    void onRegistered(const Learner& learner) override
    {
        if (stillOpen())
            m_app->onRegistered({learner.id, learner.fullName, learner.phone, learner.matricule});
    }

    void onPlacementDone() override
    {
        if (stillOpen())
            m_app->onPlacementDone();
    }

    QCoro::Task<AccountLookup> lookUpAccount(std::string, std::string) override
    {
        co_return AccountLookup{AccountLookup::Status::Unreachable, std::nullopt};
    }

    QCoro::Task<> reprendrePositionnement(std::string) override { co_return; }

    QString text(const QString& lang, const QString& key) const override
    {
        return m_app ? m_app->t(lang, key) : key;
    }

    const Clock& clock() const override { return SystemClock::instance(); }
    std::string newId() override { return quillora::newId(); }

private:
    // Services made while no session was open stay closed for good, since a null m_session fails
    // here even after a profile opens.
    bool stillOpen() const { return m_app && m_session && m_app->session() == m_session; }

    // Becomes null by itself when the root state is destroyed.
    QPointer<OrvantaAppState> m_app;
    ProfileSession* m_session;
};

} // namespace

std::shared_ptr<ScreenServices> makeAppScopeServices(OrvantaAppState& app)
{
    return std::make_shared<AppScopeServices>(app);
}

} // namespace quillora
