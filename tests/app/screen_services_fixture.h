#pragma once

#include "screen_service_fakes.h"

#include <QMap>
#include <QString>

namespace quillora::testing {

// The services of the screens over a real profile database in a temporary folder, made of one
// fake for each seam (screen_service_fakes.h): a server whose answers the test scripts, a root
// state that records what it was told, and the rest. Tests reach every fake's settings and
// records directly (`services->serverAnswer`, `services->registered`).
class TestServices final : public TestProfile,
                           public ScreenServices,
                           public FakeLearningData,
                           public FakeSettingsAccess,
                           public FakeSpeechAndLifecycle,
                           public FakeServerAccess,
                           public FakeProfileFiles,
                           public FakeSyncControl,
                           public FakeSessionFlow {
public:
    // The profile is the first base: it exists before the fakes that use it.
    TestServices()
        : FakeLearningData(static_cast<TestProfile&>(*this)), FakeServerAccess(static_cast<TestProfile&>(*this)),
          FakeProfileFiles(static_cast<TestProfile&>(*this))
    {
    }

    // Keys stand for texts, with the language in front when it is English, so that tests see
    // which language a text was asked in.
    QString text(const QString& lang, const QString& key) const override
    {
        const QString text = texts.value(key, key);
        return lang == QLatin1String("en") ? QStringLiteral("en:") + text : text;
    }

    const Clock& clock() const override { return manualClock; }

    void addReferenceLists()
    {
        auto administration = [](std::string id, std::string fr, std::string en,
                                 std::optional<LocalizedText> group) {
            return Administration{std::move(id), {std::move(fr), std::move(en)}, std::move(group), 1};
        };
        const LocalizedText ministries{"Ministères", "Ministries"};
        repo.upsertReference(
            {administration("minfi", "Ministère des Finances", "Ministry of Finance", ministries),
             administration("mairie", "Mairie de Yaoundé", "Yaoundé city hall", std::nullopt),
             administration("minsante", "Ministère de la Santé", "Ministry of Health", ministries)},
            {Region{"centre", {"Centre", "Centre"}, 1}, Region{"littoral", {"Littoral", "Littoral"}, 1}});
    }

    static AccountLookup found(std::string fullName)
    {
        RestoredAccount account;
        account.learner.id = "server-learner";
        account.learner.fullName = std::move(fullName);
        account.learner.phone = "699000000";
        account.learner.matricule = "M-77";
        account.learner.administrationId = "minfi";
        account.learner.regionId = "centre";
        account.learner.createdAt = "2023-09-01T08:00:00.000Z";
        account.learner.birthDate = "1990-03-05";
        return {AccountLookup::Status::Found, std::move(account)};
    }

    // Texts that differ from their key, for placeholders.
    QMap<QString, QString> texts;
};

} // namespace quillora::testing
