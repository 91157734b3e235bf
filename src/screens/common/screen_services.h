#pragma once

#include "api/api_client.h"
#include "data/learning_repository.h"
#include "data/profile_backups.h"
#include "logic/clock.h"
#include "models/activity.h"
#include "models/certificate_request.h"
#include "models/learner.h"
#include "models/placement.h"
#include "session/profile_transfer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

namespace quillora {

class ResourceDownloads;

class AppLifecycle;
class SettingsController;
class SpeechEngine;

// The read-aloud settings of the run: the stored voice ("name|locale", none for automatic) and
// the stored rate (0.35 to 0.7, 0.5 being the engine's normal speed).
struct ReadAloudSettings {
    std::optional<std::string> voice;
    double rate = 0.5;
};

// What the server said when asked for the registration of a phone number and date of birth.
struct AccountLookup {
    enum class Status {
        Found,
        NotFound,
        Ambiguous,   // several accounts match (HTTP 409)
        Unreachable, // any other failure: no network, time-out, another status, a malformed answer
    };
    Status status = Status::Unreachable;
    std::optional<RestoredAccount> account; // set when found
};

// What the learner-account screens (registration, restore, profile editing, global placement)
// need from the root state and the open profile. The application serves it over AppScope; tests
// serve it over a real database and a server of their own.
class ScreenServices {
public:
    virtual ~ScreenServices() = default;

    // The open profile's repository; null while no profile is open.
    virtual LearningRepository* repository() = 0;
    // Where reads away from the interface thread run, each over a read-only connection of its
    // own; closing the profile waits for them. Null while no profile is open.
    virtual QThreadPool* backgroundReads() { return QThreadPool::globalInstance(); }
    virtual std::optional<Learner> currentLearner() = 0;
    // The learner is saved: make it current, remember the profile, synchronise.
    virtual void onLearnerSaved(const Learner& learner) = 0;
    // The global placement test is over: show the home shell, synchronise.
    virtual void onPlacementDone() = 0;

    // Asks the server for the registration; never throws.
    virtual QCoro::Task<AccountLookup> lookUpAccount(std::string birthDate, std::string phone) = 0;
    // Takes over the learner's placement advice stored on the server; never throws.
    virtual QCoro::Task<> recoverPlacementAdvice(std::string learnerId) = 0;

    // The sections of the placement test shipped with the application; empty when it cannot be read.
    virtual std::vector<PlacementSectionData> placementSections() = 0;

    virtual QString text(const QString& lang, const QString& key) const = 0;
    virtual const Clock& clock() const = 0;
    virtual std::string newId() = 0;

    // Lessons: reading aloud, the application's life cycle (study time is not counted while it is
    // in the background, and is written before it quits) and the count of records to send.
    // The speech engine; null when the computer has none.
    virtual SpeechEngine* speech() = 0;
    // Null when the life cycle is not observed.
    virtual AppLifecycle* lifecycle() = 0;
    virtual ReadAloudSettings readAloudSettings() const = 0;
    // A record was written unsynced: recount what waits to be sent.
    virtual void refreshPending() = 0;

    // Account screen
    // The interface settings of the run; each change applies at once and is stored.
    virtual SettingsController* settings() = 0;
    // The learner's records waiting to be sent.
    virtual int pendingCount() = 0;
    virtual void logout() = 0;
    // The registration is gone: forget the profile, its database file included.
    virtual void onAccountDeleted() = 0;
    // Deletes the registration on the server: true when deleted, false when the server no longer
    // had it. Throws on any other outcome (no server, no connection, a server error).
    virtual QCoro::Task<bool> deleteLearner(std::string learnerId, std::string matricule, std::string phone) = 0;
    // Hands the address to an external application; false when none took it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Catalogue, course page and module placement.
    // The placement test of one module (its first section in the test), or none.
    virtual std::optional<PlacementSectionData> placementSection(const std::string& courseId) = 0;

    // Quizzes, certificates and resources.
    // Whether the device has a connection now (a request may still fail).
    virtual bool online() = 0;

    // Quiz page and certificates
    // Asks the server for the certificate PDF. Throws when there is no server, no connection or
    // an error status.
    virtual QCoro::Task<QByteArray> downloadCertificate(CertificateRequest request) = 0;

    // Resources screen
    // The open profile's server client of the interface thread, for downloading resources; null
    // while no profile is open or when the profile talks to no server. Lives as long as these
    // services.
    virtual ApiClient* downloadClient() = 0;
    // Backups and profile files.
    // The open profile's backups, newest first; empty while no registered profile is open.
    virtual std::vector<BackupEntry> profileBackups() = 0;
    // Replaces the open profile's database by its backup `name` and opens the profile again.
    // Throws when it cannot; the profile then opens again as it was.
    virtual BackupEntry restoreBackup(std::string name) = 0;
    // Writes the open profile's file into `folder`; returns the file's path. Throws.
    virtual std::string exportProfile(std::string folder) = 0;
    // Adds a profile file, or merges it into the same learner's profile (no profile is open).
    // Throws ProfileFileError for a refused file, other errors for storage failures.
    virtual ImportResult importProfile(std::string file) = 0;

    // The open profile's resource downloads, which go on when the page that started them closes;
    // null while no profile is open or when the profile talks to no server.
    virtual ResourceDownloads* resourceDownloads() = 0;
};

} // namespace quillora
