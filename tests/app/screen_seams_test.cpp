// The view models that follow the root state's changes do so through the signals of their
// services, and only of the services they have now: a model given other services (those of
// another profile) no longer hears the previous ones.

#include "app/screen_services_fixture.h"
#include "screens/account/account_view_model.h"
#include "screens/common/recovery_notice_model.h"
#include "screens/common/sync_indicator_model.h"
#include "screens/onboarding/profile_picker_view_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillora {
namespace {

using testing::TestServices;

struct FollowCase {
    const char* name;
    std::function<std::unique_ptr<ScreenModel>()> make;
    const char* modelSignal; // SIGNAL() of the model that tells the page
    // Changes what the services show and says so through their signal.
    std::function<void(TestServices&)> change;
    // What the model shows once it has followed the change.
    std::function<bool(ScreenModel&)> shows;
};

template <typename Model>
std::function<std::unique_ptr<ScreenModel>()> maker()
{
    return [] { return std::make_unique<Model>(); };
}

template <typename Model>
std::function<bool(ScreenModel&)> showing(std::function<bool(Model&)> check)
{
    return [check](ScreenModel& model) { return check(static_cast<Model&>(model)); };
}

TEST(ScreenSeams, EachModelFollowsTheChangesOfItsOwnServicesOnly)
{
    const std::vector<FollowCase> cases = {
        {"sync badge", maker<SyncIndicatorModel>(), SIGNAL(badgeChanged()),
         [](TestServices& s) {
             s.pending = 3;
             emit s.syncEvents.pendingChanged();
         },
         showing<SyncIndicatorModel>([](SyncIndicatorModel& m) { return m.badgeText() == QStringLiteral("3"); })},
        {"sync failure", maker<SyncIndicatorModel>(), SIGNAL(statusChanged()),
         [](TestServices& s) {
             s.sync.failureKey = QStringLiteral("sync.failure.unreachable");
             emit s.syncEvents.outcomeChanged();
         },
         showing<SyncIndicatorModel>([](SyncIndicatorModel& m) { return m.statusText().contains(QStringLiteral("serveur")); })},
        {"recovery notice", maker<RecoveryNoticeModel>(), SIGNAL(noticeChanged()),
         [](TestServices& s) {
             s.recovery = BackupRecovery{BackupEntry{"2024-05-16.db", "", s.manualClock.now(), 0}, false};
             emit s.sessionEvents.recoveryChanged();
         },
         showing<RecoveryNoticeModel>([](RecoveryNoticeModel& m) { return m.shown(); })},
        {"profile list", maker<ProfilePickerViewModel>(), SIGNAL(profilesChanged()),
         [](TestServices& s) {
             s.profileList = {LearnerProfile{}};
             emit s.sessionEvents.profilesChanged();
         },
         showing<ProfilePickerViewModel>([](ProfilePickerViewModel& m) { return m.profiles()->count() == 1; })},
        {"last synchronisation", maker<AccountViewModel>(), SIGNAL(lastSyncChanged()),
         [](TestServices& s) { emit s.syncEvents.lastSyncAtChanged(); }, nullptr},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = std::make_shared<TestServices>();
        const auto second = std::make_shared<TestServices>();
        const std::unique_ptr<ScreenModel> model = c.make();
        model->setServices(first);
        QSignalSpy told(model.get(), c.modelSignal);
        ASSERT_TRUE(told.isValid());

        c.change(*first);
        EXPECT_GE(told.count(), 1);
        if (c.shows) {
            EXPECT_TRUE(c.shows(*model));
        }

        model->setServices(second);
        told.clear();
        c.change(*first);
        EXPECT_EQ(told.count(), 0) << "the previous services still reach the model";
        c.change(*second);
        EXPECT_GE(told.count(), 1);
    }
}

} // namespace
} // namespace quillora
