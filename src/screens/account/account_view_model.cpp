/*
 * Backs the account page with texts, row lists and commands. load() copies the learner, the
 * reference names and the community links into members, and the getters format those members on
 * demand. A setting is not changed here directly: a choose method writes it to the
 * SettingsController, whose change signals lead back to rebuilt rows. Services, settings and
 * repository may be absent, in which case getters fall back to defaults and commands do nothing or
 * report a failure. Deletion is a coroutine that can outlive the screen, so it holds its own
 * reference to the services.
 */
#include "screens/account/account_view_model.h"
#include "screens/lesson/tts_button_model.h"

#include "screens/common/local_time.h"
#include "app/settings_controller.h"
#include "app/speech_engine.h"
#include "logic/setting_steps.h"
#include "screens/common/legal_view_model.h"
#include "screens/common/reference_names.h"
#include "screens/common/web_link.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace quillora {

namespace {

const QString kDash = QStringLiteral("—");

QString orDash(const QString& value)
{
    return value.isEmpty() ? kDash : value;
}

} // namespace

// The row models are created once with this object as parent and later only refilled, which is
// what lets the header declare them CONSTANT. The rows are filled here too, from default values if
// there are no settings yet.
AccountViewModel::AccountViewModel(QObject* parent)
    : ScreenModel(parent), m_languages(RowListModel::of<SegmentRow>(this)), m_themes(RowListModel::of<SegmentRow>(this)),
      m_speeds(RowListModel::of<SegmentRow>(this)), m_intervals(RowListModel::of<IntervalRow>(this)),
      m_voices(RowListModel::of<VoiceRow>(this))
{
    // New services bring their own settings; a new language re-reads every text.
    connect(this, &ScreenModel::textsChanged, this, [this] {
        followSettings();
        rebuildSettingRows();
        emit settingsChanged(); // the interval and voice lines are texts too
        emit identityChanged();
        emit lastSyncChanged();
    });
    followSettings();
    rebuildSettingRows();
}

AccountViewModel::~AccountViewModel()
{
    // Whatever the sample was reading stops with the screen.
    if (services())
        if (SpeechEngine* engine = services()->speech())
            engine->stop();
}

void AccountViewModel::servicesBound()
{
    if (services())
        connect(&services()->syncSignals(), &SyncSignals::lastSyncAtChanged, this, &AccountViewModel::refreshLastSync);
}

SettingsController* AccountViewModel::settingsController() const
{
    return services() ? services()->settings() : nullptr;
}

// Moves the subscriptions to the current settings object. It runs on every textsChanged, so the
// early return matters: without it, a mere language change would drop and remake the same
// connections.
void AccountViewModel::followSettings()
{
    SettingsController* settings = settingsController();
    if (settings == m_followed)
        return;
    // The old connections go first; otherwise a controller that is still alive but no longer in
    // use would keep triggering rebuilds.
    for (const auto& c : std::as_const(m_settingsConnections))
        disconnect(c);
    m_settingsConnections.clear();
    m_followed = settings;
    if (!settings)
        return;
    // Rows are rebuilt before the signal, so that a page reacting to settingsChanged finds rows
    // and text properties in agreement.
    const auto changed = [this] {
        rebuildSettingRows();
        emit settingsChanged();
    };
    m_settingsConnections = {
        connect(settings, &SettingsController::themeModeChanged, this, changed),
        connect(settings, &SettingsController::textScaleChanged, this, changed),
        connect(settings, &SettingsController::ttsVoiceChanged, this, changed),
        connect(settings, &SettingsController::ttsRateChanged, this, changed),
        connect(settings, &SettingsController::autoSyncCooldownChanged, this, changed),
    };
}

// Recomputes every settings list from the current values, the voice rows included, since texts and
// selection marks both live inside the rows. The defaults used without settings are theme 0, rate
// 0.5 and 5 minutes.
void AccountViewModel::rebuildSettingRows()
{
    SettingsController* settings = settingsController();
    // Each language is named in its own language.
    m_languages->setRows(std::vector<SegmentRow>{{QStringLiteral("Français"), lang() != QLatin1String("en")},
                                                 {QStringLiteral("English"), lang() == QLatin1String("en")}});
    // The numbers are the positions of the rows below, and chooseTheme casts a row index straight
    // back to the enum, so the row order and the enum values have to stay in step.
    const int theme = settings ? static_cast<int>(settings->themeModeValue()) : 0;
    m_themes->setRows(std::vector<SegmentRow>{{text(QStringLiteral("account.themeSystem")), theme == 0},
                                              {text(QStringLiteral("account.themeLight")), theme == 1},
                                              {text(QStringLiteral("account.themeDark")), theme == 2}});
    // The stored rate is first brought to the nearest step because the rows compare doubles with
    // ==; a rate lying between two steps would otherwise select no segment.
    const double rate = closestRate(settings ? settings->ttsRate() : 0.5);
    std::vector<SegmentRow> speeds;
    for (const TtsSpeed& speed : kTtsSpeeds)
        speeds.push_back({text(QString::fromLatin1(speed.labelKey.data(), static_cast<qsizetype>(speed.labelKey.size()))),
                          speed.rate == rate});
    m_speeds->setRows(speeds);
    // A stored delay that is not in kIntervals, such as 10, marks no row as current, while
    // syncDelayText still shows it.
    const int cooldown = settings ? settings->autoSyncCooldownMinutes() : 5;
    std::vector<IntervalRow> intervals;
    for (int minutes : kIntervals)
        intervals.push_back({minutes,
                             text(QStringLiteral("account.syncDelayValue")).replace(QStringLiteral("{n}"), QString::number(minutes)),
                             minutes == cooldown});
    m_intervals->setRows(intervals);
    rebuildVoiceRows();
}

void AccountViewModel::setVoiceFilter(const QString& filter)
{
    if (filter == m_voiceFilter)
        return;
    m_voiceFilter = filter;
    emit voiceFilterChanged();
    rebuildVoiceRows();
}

// Builds the rows in two passes: the first makes a row per voice and notes in `matches`, at the
// same index, whether it fits the filter; the second decides group by group what to show. Both
// vectors must grow together, because the second pass indexes them in parallel.
void AccountViewModel::rebuildVoiceRows()
{
    SettingsController* settings = settingsController();
    const QString stored = settings ? settings->ttsVoice() : QString();
    // The filter is trimmed and case-folded for comparison only; m_voiceFilter keeps what was
    // typed, so the text field is not rewritten under the user. A filter of spaces alone counts as
    // no filter.
    const QString wanted = m_voiceFilter.trimmed().toCaseFolded();
    std::vector<VoiceRow> all;
    std::vector<bool> matches;
    for (const VoiceLine& line : groupVoiceVariants(m_voiceList)) {
        const QString id = QString::fromStdString(voiceId(line.voice));
        VoiceRow row{id, QString::fromStdString(line.voice.name), QString::fromStdString(line.voice.locale),
                     id == stored, line.variant, QString()};
        row.sampleName = text(QStringLiteral("account.ttsTestVoice")).replace(QStringLiteral("{voice}"), row.voiceName);
        matches.push_back(wanted.isEmpty() || row.voiceName.toCaseFolded().contains(wanted) ||
                          row.voiceLocale.toCaseFolded().contains(wanted));
        all.push_back(std::move(row));
    }
    // A base with its variants: shown when any of them matches; its variants all shown when the
    // base matches, otherwise only those that match.
    std::vector<VoiceRow> shown;
    // A group is the row at `start` and the variants right after it. With a base at 0, variants at
    // 1 and 2 and another base at 3, `end` stops at 3. If only row 2 matches, rows 0 and 2 are
    // shown; if row 0 matches, rows 0, 1 and 2 are.
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = start + 1;
        while (end < all.size() && all[end].variant)
            ++end;
        const bool anyMatch = std::find(matches.begin() + static_cast<std::ptrdiff_t>(start),
                                        matches.begin() + static_cast<std::ptrdiff_t>(end), true) !=
                              matches.begin() + static_cast<std::ptrdiff_t>(end);
        if (anyMatch) {
            shown.push_back(all[start]);
            for (std::size_t i = start + 1; i < end; ++i)
                if (matches[start] || matches[i])
                    shown.push_back(all[i]);
        }
        start = end;
    }
    m_voices->setRows(shown);
}

// Reads in independent stages, so a failure in one is logged and the next still runs. Each stage
// emits its signal whether or not the read succeeded.
void AccountViewModel::load()
{
    try {
        m_learner = services() ? services()->currentLearner() : std::nullopt;
        LearningRepository* repo = repository();
        // Reset before the lookups: if one of them throws, the page shows a dash instead of a name
        // left over from an earlier load.
        m_administration.reset();
        m_region.reset();
        if (repo && m_learner) {
            m_administration = nameOf(repo->listAdministrations(), m_learner->administrationId);
            m_region = nameOf(repo->listRegions(), m_learner->regionId);
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "account not read:" << e.what();
    }
    emit identityChanged();
    // Loading ends even after a failed read, so the page does not wait forever. Later calls find
    // the flag already down and emit nothing.
    if (m_loading) {
        m_loading = false;
        emit loadingChanged();
    }
    // A link whose read throws, or is not reached, keeps the value it had before.
    try {
        LearningRepository* repo = repository();
        m_whatsapp = repo ? QString::fromStdString(repo->getSetting("community.whatsapp").value_or("")) : QString();
        m_telegram = repo ? QString::fromStdString(repo->getSetting("community.telegram").value_or("")) : QString();
    } catch (const std::exception& e) {
        qWarning().noquote() << "community links not read:" << e.what();
    }
    emit communityChanged();
    refreshLastSync();
}

// Without a repository, or when the read fails, `when` stays empty and lastSyncText falls back to
// the text for no synchronisation.
void AccountViewModel::refreshLastSync()
{
    std::optional<TimePoint> when;
    try {
        if (LearningRepository* repo = repository())
            when = repo->lastSuccessfulSync();
    } catch (const std::exception& e) {
        qWarning().noquote() << "last synchronisation not read:" << e.what();
    }
    m_lastSync = when;
    emit lastSyncChanged();
}

// Chooses the wording by calendar day in local time, not by elapsed hours: a synchronisation at
// 23:50 seen at 00:10 is already "yesterday". Anything other than today or yesterday gets the full
// date.
QString AccountViewModel::lastSyncText() const
{
    QString when;
    if (!m_lastSync) {
        when = text(QStringLiteral("account.lastSyncNever"));
    } else {
        const QDateTime at = localDateTime(*m_lastSync);
        const QDate today = localDateTime(clock().now()).date();
        const QLocale locale = interfaceLocale(lang());
        const QString time = locale.toString(at.time(), QStringLiteral("HH:mm"));
        if (at.date() == today)
            when = text(QStringLiteral("account.lastSyncToday")).replace(QStringLiteral("{time}"), time);
        else if (at.date() == today.addDays(-1))
            when = text(QStringLiteral("account.lastSyncYesterday")).replace(QStringLiteral("{time}"), time);
        else
            when = text(QStringLiteral("account.lastSyncOn"))
                       .replace(QStringLiteral("{date}"), locale.toString(at.date(), QLocale::ShortFormat))
                       .replace(QStringLiteral("{time}"), time);
    }
    // The inner phrase is completed first and then placed as a whole into the outer sentence, so
    // translators control both.
    return text(QStringLiteral("account.lastSync")).replace(QStringLiteral("{when}"), when);
}

QString AccountViewModel::fullName() const
{
    return m_learner ? QString::fromStdString(m_learner->fullName) : QString();
}

// Takes the first character of the trimmed name, or "?" when there is no name to take it from.
QString AccountViewModel::initial() const
{
    const QString name = fullName().trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    // A character outside the basic plane is two code units.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString AccountViewModel::staffNumber() const
{
    return m_learner ? QString::fromStdString(m_learner->matricule) : QString();
}

QString AccountViewModel::phoneText() const
{
    return orDash(m_learner ? QString::fromStdString(m_learner->phone) : QString());
}

QString AccountViewModel::staffNumberText() const
{
    return orDash(staffNumber());
}

QString AccountViewModel::administrationText() const
{
    return orDash(m_administration ? QString::fromStdString(m_administration->localize(lang().toStdString())) : QString());
}

QString AccountViewModel::regionText() const
{
    return orDash(m_region ? QString::fromStdString(m_region->localize(lang().toStdString())) : QString());
}

QString AccountViewModel::syncDelayText() const
{
    SettingsController* settings = settingsController();
    return text(QStringLiteral("account.syncDelayValue"))
        .replace(QStringLiteral("{n}"), QString::number(settings ? settings->autoSyncCooldownMinutes() : 5));
}

// A stored scale need not equal a step, so the nearest one is used. The label, the two limits and
// both size commands go through this index and therefore agree.
int AccountViewModel::textSizeStep() const
{
    SettingsController* settings = settingsController();
    return static_cast<int>(textSizeStepIndex(settings ? settings->textScale() : 1.0));
}

QString AccountViewModel::textSizeLabel() const
{
    const std::string_view key = kTextSizeSteps[textSizeStep()].labelKey;
    return text(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
}

bool AccountViewModel::canDecreaseText() const
{
    return textSizeStep() > 0;
}

bool AccountViewModel::canIncreaseText() const
{
    return textSizeStep() < static_cast<int>(std::size(kTextSizeSteps)) - 1;
}

void AccountViewModel::decreaseText()
{
    // The limit check keeps the index within the table: at step 0, the subtraction would give -1.
    // From step 2 this stores the scale of step 1, and the resulting signal refreshes the label
    // and buttons.
    if (SettingsController* settings = settingsController(); settings && canDecreaseText())
        settings->setTextScale(kTextSizeSteps[textSizeStep() - 1].scale);
}

void AccountViewModel::increaseText()
{
    if (SettingsController* settings = settingsController(); settings && canIncreaseText())
        settings->setTextScale(kTextSizeSteps[textSizeStep() + 1].scale);
}

// The stored id is "name|locale", so the part before the first bar is the name: "Anna|fr-FR" gives
// "Anna". An empty id stands for the automatic choice.
QString AccountViewModel::voiceSubtitle() const
{
    SettingsController* settings = settingsController();
    const QString stored = settings ? settings->ttsVoice() : QString();
    if (stored.isEmpty())
        return text(QStringLiteral("account.ttsVoiceAuto"));
    return stored.section(QLatin1Char('|'), 0, 0);
}

bool AccountViewModel::automaticVoice() const
{
    SettingsController* settings = settingsController();
    return !settings || settings->ttsVoice().isEmpty();
}

// Index 1 is English, matching the row order in rebuildSettingRows; any other index means French.
void AccountViewModel::chooseLanguage(int index)
{
    if (SettingsController* settings = settingsController())
        settings->setLang(index == 1 ? QStringLiteral("en") : QStringLiteral("fr"));
}

void AccountViewModel::chooseTheme(int index)
{
    // The range is checked before the cast, since an int from the page could otherwise become a
    // theme that does not exist.
    if (SettingsController* settings = settingsController(); settings && index >= 0 && index <= 2)
        settings->setTheme(static_cast<SettingsController::Theme>(index));
}

void AccountViewModel::chooseSpeed(int index)
{
    if (SettingsController* settings = settingsController();
        settings && index >= 0 && index < static_cast<int>(std::size(kTtsSpeeds)))
        settings->setTtsRate(kTtsSpeeds[index].rate);
}

void AccountViewModel::chooseInterval(int minutes)
{
    // Any positive number of minutes is accepted, not just the values in kIntervals.
    if (SettingsController* settings = settingsController(); settings && minutes > 0)
        settings->setAutoSyncCooldownMinutes(minutes);
}

// Starts the sheet afresh with an empty filter and a newly read voice list. If the engine is
// missing, unavailable or throws, the list stays empty and the sheet still opens, with noVoices
// true.
void AccountViewModel::openVoicePicker()
{
    m_voiceList.clear();
    if (!m_voiceFilter.isEmpty()) {
        // Cleared directly instead of through setVoiceFilter, which would rebuild the rows once
        // more from a list that is about to be replaced.
        m_voiceFilter.clear();
        emit voiceFilterChanged();
    }
    try {
        SpeechEngine* engine = services() ? services()->speech() : nullptr;
        if (engine && engine->available())
            m_voiceList = voicesForLang(engine->voices(), lang().toStdString());
    } catch (const std::exception& e) {
        qWarning().noquote() << "voices not listed:" << e.what();
        m_voiceList.clear();
    }
    // The rows must be in place before voicePickerReady, because the page opens the sheet on that
    // signal.
    rebuildSettingRows();
    emit voicesChanged();
    emit voicePickerReady();
}

// Looks the id up in m_voiceList, so it can play just the voices listed by the last
// openVoicePicker; an unknown id is ignored.
void AccountViewModel::playSample(const QString& id)
{
    SpeechEngine* engine = services() ? services()->speech() : nullptr;
    SettingsController* settings = settingsController();
    if (!engine)
        return;
    const auto found = std::find_if(m_voiceList.begin(), m_voiceList.end(),
                                    [&id](const Voice& v) { return QString::fromStdString(voiceId(v)) == id; });
    if (found == m_voiceList.end())
        return;
    try {
        // Stopping first cuts off a sample still being read, so that two voices tapped in a row do
        // not queue or overlap.
        engine->stop();
        engine->say(text(QStringLiteral("account.ttsSample")), lang(), *found,
                    TtsButtonModel::engineRate(settings ? settings->ttsRate() : 0.5), 0.0);
    } catch (const std::exception& e) {
        // A sample that cannot be played changes nothing.
        qWarning().noquote() << "sample not played:" << e.what();
    }
}

// The sample is stopped even when the id is empty, which leaves the stored voice as it was.
void AccountViewModel::chooseVoice(const QString& id)
{
    voicePickerClosed();
    if (SettingsController* settings = settingsController(); settings && !id.isEmpty())
        settings->setTtsVoice(id);
}

void AccountViewModel::chooseAutomaticVoice()
{
    voicePickerClosed();
    // The empty string is the stored form of "automatic"; automaticVoice and voiceSubtitle test
    // for it.
    if (SettingsController* settings = settingsController())
        settings->setTtsVoice(QString());
}

void AccountViewModel::voicePickerClosed()
{
    if (SpeechEngine* engine = services() ? services()->speech() : nullptr)
        engine->stop();
}

void AccountViewModel::openCommunity(Community which)
{
    const QString link = which == Community::WhatsApp ? m_whatsapp : m_telegram;
    // Links come from the server: anything but a web address is refused rather than launched, and
    // the learner is told so, not sent to look for an application that would not be asked anyway.
    const QUrl url(link, QUrl::StrictMode);
    // An empty link is refused here as well, with the same message as one that is not a web
    // address.
    if (link.isEmpty() || !isWebLink(url)) {
        emit snackBar(text(QStringLiteral("community.notWebLink")));
        return;
    }
    if (!services() || !services()->openUrl(url))
        emit snackBar(text(QStringLiteral("community.openFailed")));
}

QString AccountViewModel::contactAddress() const
{
    return QStringLiteral(QUILLORA_CONTACT_EMAIL);
}

QString AccountViewModel::termsTitle() const
{
    return LegalViewModel::titleOf(LegalViewModel::Document::TermsOfUse, lang());
}

QString AccountViewModel::privacyTitle() const
{
    return LegalViewModel::titleOf(LegalViewModel::Document::PrivacyPolicy, lang());
}

// The title is percent-encoded before it joins the address: a space becomes %20, and an "&" in it
// would otherwise start another mail field.
QUrl AccountViewModel::contactUrl() const
{
    return QUrl(QStringLiteral("mailto:") + contactAddress() + QStringLiteral("?subject=") +
                    QString::fromLatin1(QUrl::toPercentEncoding(text(QStringLiteral("app.title")))),
                QUrl::TolerantMode);
}

void AccountViewModel::openProfile()
{
    navigate(PageRequest::to(Page::Profile));
}

void AccountViewModel::openLegal(int document)
{
    navigate(PageRequest::legal(document));
}

void AccountViewModel::contact()
{
    if (!services() || !services()->openUrl(contactUrl()))
        emit contactFailed(contactAddress());
}

// Takes a snapshot of the count for the dialog; it does not follow later changes, so call this
// each time before the dialog opens.
void AccountViewModel::prepareLogout()
{
    m_logoutPending = services() ? services()->pendingCount() : 0;
    emit logoutPendingChanged();
}

QString AccountViewModel::logoutPendingText() const
{
    // An empty text tells the page there is nothing to warn about.
    if (m_logoutPending <= 0)
        return {};
    return text(QStringLiteral("logout.pending")).replace(QStringLiteral("{n}"), QString::number(m_logoutPending));
}

void AccountViewModel::confirmLogout()
{
    if (m_loggingOut || !services())
        return;
    // Raised before logout() is called, so a second confirmation is ignored. Nothing in this class
    // lowers it again.
    m_loggingOut = true;
    emit loggingOutChanged();
    // The root state sends what it can, closes the profile and shows the picker, which ends
    // this screen; the row stays disabled until then.
    services()->logout();
}

void AccountViewModel::setDeleting(bool deleting)
{
    if (m_deleting == deleting)
        return;
    m_deleting = deleting;
    emit deletingChanged();
}

// A QCoro task starts running at once, so m_deleting is already set when this call returns and a
// second confirmation stops at the check above.
void AccountViewModel::confirmDelete()
{
    if (m_deleting || !services())
        return;
    deleteRegistration(sharedServices());
}

// Deletes on the server first and locally afterwards. The services are taken by value, so the
// coroutine keeps them alive across the wait even if the screen is destroyed; after the wait,
// members may be touched only when `self` is still set.
QCoro::Task<> AccountViewModel::deleteRegistration(std::shared_ptr<ScreenServices> services)
{
    // A copy, because the id, number and phone are needed for the request whatever happens to the
    // current learner meanwhile.
    const std::optional<Learner> learner = services->currentLearner();
    if (!learner)
        co_return;
    QPointer<AccountViewModel> self(this);
    setDeleting(true);
    try {
        // True (deleted) and false (the server no longer had it) both mean it is gone there.
        const bool deleted = co_await services->deleteLearner(learner->id, learner->matricule, learner->phone);
        Q_UNUSED(deleted);
    } catch (...) {
        // No server, no connection, a server error: nothing local is erased.
        if (self) {
            setDeleting(false);
            emit snackBar(text(QStringLiteral("delete.offlineError")));
        }
        co_return;
    }
    // The server has no registration any more: the local copy goes too, even if the screen
    // closed meanwhile, so that the device does not keep what the learner asked to erase.
    const QString done = self ? text(QStringLiteral("delete.doneBody")) : QString();
    try {
        if (LearningRepository* repo = services->repository())
            repo->wipeLearnerData();
    } catch (const std::exception& e) {
        qWarning().noquote() << "local data not erased:" << e.what();
    }
    if (self) {
        setDeleting(false);
        emit snackBar(done);
    }
    // Comes last and uses the coroutine's own services: it has to run with the screen gone, and
    // nothing after it touches the view model, which the call may bring to an end.
    services->onAccountDeleted();
}

} // namespace quillora
