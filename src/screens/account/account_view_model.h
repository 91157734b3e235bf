#pragma once

#include "app/settings_controller.h"
#include "logic/voice_choice.h"
#include "models/learner.h"
#include "models/localized_text.h"
#include "screens/account/account_rows.h"
#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <optional>
#include <vector>

namespace quillora {

// The profile tab: the learner's identity, the interface settings (each applied and stored by the
// root state's settings), the peer-support links, contact, legal documents, signing out and the
// deletion of the registration, on the server first and then on this computer.
class AccountViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Identity
    Q_PROPERTY(QString initial READ initial NOTIFY identityChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY identityChanged)
    Q_PROPERTY(QString staffNumber READ staffNumber NOTIFY identityChanged)
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY identityChanged)
    Q_PROPERTY(QString staffNumberText READ staffNumberText NOTIFY identityChanged)
    Q_PROPERTY(QString administrationText READ administrationText NOTIFY identityChanged)
    Q_PROPERTY(QString regionText READ regionText NOTIFY identityChanged)
    // Settings
    Q_PROPERTY(quillora::RowListModel* languages READ languages CONSTANT)
    Q_PROPERTY(quillora::RowListModel* themes READ themes CONSTANT)
    Q_PROPERTY(quillora::RowListModel* speeds READ speeds CONSTANT)
    Q_PROPERTY(quillora::RowListModel* intervals READ intervals CONSTANT)
    Q_PROPERTY(QString syncDelayText READ syncDelayText NOTIFY settingsChanged)
    Q_PROPERTY(QString textSizeLabel READ textSizeLabel NOTIFY settingsChanged)
    Q_PROPERTY(bool canDecreaseText READ canDecreaseText NOTIFY settingsChanged)
    Q_PROPERTY(bool canIncreaseText READ canIncreaseText NOTIFY settingsChanged)
    Q_PROPERTY(QString voiceSubtitle READ voiceSubtitle NOTIFY settingsChanged)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY lastSyncChanged)
    // Voice sheet
    Q_PROPERTY(quillora::RowListModel* voices READ voices CONSTANT)
    Q_PROPERTY(bool automaticVoice READ automaticVoice NOTIFY settingsChanged)
    Q_PROPERTY(bool noVoices READ noVoices NOTIFY voicesChanged)
    // Narrows the voice list to the names and locales that contain it, whatever the letter case;
    // a base voice shows with its matching variants, and all of them when it matches itself.
    Q_PROPERTY(QString voiceFilter READ voiceFilter WRITE setVoiceFilter NOTIFY voiceFilterChanged)
    // Community, contact
    Q_PROPERTY(bool hasWhatsapp READ hasWhatsapp NOTIFY communityChanged)
    Q_PROPERTY(bool hasTelegram READ hasTelegram NOTIFY communityChanged)
    Q_PROPERTY(QString contactAddress READ contactAddress CONSTANT)
    Q_PROPERTY(QString termsTitle READ termsTitle NOTIFY langChanged)
    Q_PROPERTY(QString privacyTitle READ privacyTitle NOTIFY langChanged)
    // Sign-out and deletion
    Q_PROPERTY(QString logoutPendingText READ logoutPendingText NOTIFY logoutPendingChanged)
    Q_PROPERTY(bool loggingOut READ loggingOut NOTIFY loggingOutChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)

public:
    // The peer-support groups the page links to.
    enum class Community { WhatsApp, Telegram };
    Q_ENUM(Community)

    static constexpr int kIntervals[] = {1, 5, 15, 30, 60};

    explicit AccountViewModel(QObject* parent = nullptr);
    ~AccountViewModel() override;

    bool loading() const { return m_loading; }
    QString initial() const;
    QString fullName() const;
    QString staffNumber() const;
    QString phoneText() const;
    QString staffNumberText() const;
    QString administrationText() const;
    QString regionText() const;
    RowListModel* languages() const { return m_languages; }
    RowListModel* themes() const { return m_themes; }
    RowListModel* speeds() const { return m_speeds; }
    RowListModel* intervals() const { return m_intervals; }
    RowListModel* voices() const { return m_voices; }
    QString syncDelayText() const;
    QString textSizeLabel() const;
    bool canDecreaseText() const;
    bool canIncreaseText() const;
    QString voiceSubtitle() const;
    QString lastSyncText() const;
    bool automaticVoice() const;
    bool noVoices() const { return m_voiceList.empty(); }
    QString voiceFilter() const { return m_voiceFilter; }
    void setVoiceFilter(const QString& filter);
    bool hasWhatsapp() const { return !m_whatsapp.isEmpty(); }
    bool hasTelegram() const { return !m_telegram.isEmpty(); }
    QString contactAddress() const;
    QString termsTitle() const;
    QString privacyTitle() const;
    QString logoutPendingText() const;
    bool loggingOut() const { return m_loggingOut; }
    bool deleting() const { return m_deleting; }

    // Reads the identity and the community links (after the first frame, and on return from the
    // profile editor).
    Q_INVOKABLE void load() override;
    // Reads the stored time of the last synchronisation again.
    Q_INVOKABLE void refreshLastSync();

    Q_INVOKABLE void chooseLanguage(int index);
    Q_INVOKABLE void chooseTheme(int index);
    Q_INVOKABLE void chooseSpeed(int index);
    Q_INVOKABLE void chooseInterval(int minutes);
    Q_INVOKABLE void decreaseText();
    Q_INVOKABLE void increaseText();

    // Lists the engine's voices of the interface language; the page opens the sheet on
    // voicePickerReady.
    Q_INVOKABLE void openVoicePicker();
    Q_INVOKABLE void playSample(const QString& voiceId);
    // The sheet closed with a voice ("name|locale"), with the automatic choice, or with nothing.
    Q_INVOKABLE void chooseVoice(const QString& voiceId);
    Q_INVOKABLE void chooseAutomaticVoice();
    Q_INVOKABLE void voicePickerClosed();

    Q_INVOKABLE void openCommunity(quillora::AccountViewModel::Community which);
    Q_INVOKABLE void contact();
    // The profile form, and the legal texts (a LegalViewModel::Document).
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void openLegal(int document);
    QUrl contactUrl() const;

    // Counts what waits to be sent, for the sign-out dialog.
    Q_INVOKABLE void prepareLogout();
    Q_INVOKABLE void confirmLogout();
    Q_INVOKABLE void confirmDelete();

    // The nearest text-size step; ties to the lower one.
    int textSizeStep() const;

signals:
    void loadingChanged();
    void identityChanged();
    void settingsChanged();
    void lastSyncChanged();
    void voicesChanged();
    void voiceFilterChanged();
    void communityChanged();
    void logoutPendingChanged();
    void loggingOutChanged();
    void deletingChanged();
    void voicePickerReady();
    // The address could not be opened: the page shows it for a few seconds.
    void contactFailed(const QString& address);

protected:
    void servicesBound() override;

private:
    QCoro::Task<> deleteRegistration(std::shared_ptr<ScreenServices> services);
    SettingsController* settingsController() const;
    void followSettings();
    void rebuildSettingRows();
    void rebuildVoiceRows();
    void setDeleting(bool deleting);

    bool m_loading = true;
    std::optional<Learner> m_learner;
    std::optional<LocalizedText> m_administration;
    std::optional<LocalizedText> m_region;
    QString m_whatsapp;
    QString m_telegram;
    std::optional<TimePoint> m_lastSync;
    std::vector<Voice> m_voiceList;
    QString m_voiceFilter;
    int m_logoutPending = 0;
    bool m_loggingOut = false;
    bool m_deleting = false;
    QPointer<SettingsController> m_followed;
    QList<QMetaObject::Connection> m_settingsConnections;
    RowListModel* m_languages;
    RowListModel* m_themes;
    RowListModel* m_speeds;
    RowListModel* m_intervals;
    RowListModel* m_voices;
};

} // namespace quillora
