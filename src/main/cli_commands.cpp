/*
 * Carries out one parsed command of the command-line tool and turns its outcome into an exit code.
 * Commands that work on a profile first lock the data folder, then choose the profile from the
 * registry and either open it or go to its stored files. Listing the profiles and printing the log
 * take no lock. Errors travel as exceptions to the dispatcher at the end, which prints them; only
 * synchronisation reports its own failure, because it has two texts to show.
 */
#include "cli_commands.h"

#include "api/run_blocking.h"
#include "cli_profile.h"
#include "data/database.h"
#include "logging/rotating_log_file.h"
#include "logging/support_log.h"
#include "logic/iso_time.h"
#include "i18n/strings.h"
#include "sync/sync_failure.h"
#include "session/profile_transfer.h"
#include "sync/sync_worker.h"

#include <QElapsedTimer>
#include <QObject>

#include <iostream>

namespace quillora::cli {
namespace {

// Enough for the last few synchronisations and a start; the whole log is in the data folder.
constexpr int kLogLinesShown = 200;

std::string orDash(const std::optional<std::string>& text)
{
    // An empty text prints like a missing one, so that the columns of a profile line stay
    // recognisable.
    return text && !text->empty() ? *text : "-";
}

void printProfileLine(const LearnerProfile& profile, bool active)
{
    std::cout << (active ? "* " : "  ") << profile.id << "  " << profile.dbFile << "  "
              << orDash(profile.fullName) << "  " << orDash(profile.matricule) << "  "
              << orDash(profile.phone) << "  last used "
              << (profile.lastUsedAt ? formatLocalIso(*profile.lastUsedAt) : std::string("never")) << "\n";
}

int listProfiles(const CliOptions& options)
{
    const auto registry = loadRegistry(options.dataDir);
    std::cout << "Data folder: " << options.dataDir.toStdString() << "\n";
    // No registry and an empty registry give the same line, and both count as success.
    if (!registry || registry->profiles().empty()) {
        std::cout << "No profile registered yet.\n";
        return 0;
    }
    for (const LearnerProfile& profile : registry->profiles())
        printProfileLine(profile, registry->activeId() == profile.id);
    return 0;
}

// Reads the unsynced records once and prints their counts. Placement answers are not among those
// records, so the repository is asked for them separately.
void printContents(OpenedProfile& opened)
{
    LearningRepository& repo = opened.session->repository();
    const UnsyncedRecords unsynced = repo.getUnsynced();
    std::cout << "Profile: " << describe(opened.chosen) << "\n"
              << "Schema version: " << opened.session->database().queryInt("PRAGMA user_version").value_or(0) << "\n"
              << "Administrations: " << repo.listAdministrations().size() << "\n"
              << "Regions: " << repo.listRegions().size() << "\n"
              << "Courses: " << repo.listCourses()->size() << "\n";
    if (const auto learner = repo.getCurrentLearner())
        std::cout << "Learner: " << learner->fullName << " (id " << learner->id << ", "
                  << (learner->synced ? "on the server" : "not yet on the server") << ")\n";
    else
        std::cout << "Learner: none\n";
    std::cout << "Unsynced: " << unsynced.attempts.size() << " attempts, " << unsynced.progress.size()
              << " progress records, " << unsynced.sessions.size() << " sessions, "
              << unsynced.enrollments.size() << " enrolments, " << repo.pendingPlacementSubmissions().size()
              << " placement answers\n";
}

int openOnly(const CliOptions& options)
{
    // The lock comes before the registry is read, so the choice and the opening both happen under
    // it. Locals are destroyed in reverse order: the opened profile goes first and the lock last.
    // The other commands that open a profile rely on the same order.
    const auto lock = lockDataFolder(options.dataDir);
    const auto opened =
        openProfile(options.dataDir, chooseProfile(loadRegistry(options.dataDir), options.profileId));
    printContents(*opened);
    return 0;
}

// Opens the profile just as the open command does, then lists the records one per line instead of
// counting them by kind.
int listPending(const CliOptions& options)
{
    const auto lock = lockDataFolder(options.dataDir);
    const auto opened =
        openProfile(options.dataDir, chooseProfile(loadRegistry(options.dataDir), options.profileId));
    LearningRepository& repo = opened->session->repository();
    const UnsyncedRecords unsynced = repo.getUnsynced();
    // The learner is a single record with its own synced flag, so it is tested here rather than
    // found in the unsynced lists.
    if (const auto learner = repo.getCurrentLearner(); learner && !learner->synced)
        std::cout << "learner     " << learner->id << "  " << learner->fullName << "\n";
    for (const Attempt& a : unsynced.attempts)
        std::cout << "attempt     " << a.id << "  quiz " << a.quizId << "  " << a.percentage << "%  finished "
                  << a.finishedAt << "\n";
    for (const Progress& p : unsynced.progress)
        std::cout << "progress    " << p.id << "  course " << p.courseId << "  " << p.percentComplete << "%  "
                  << p.lastAccessAt << "\n";
    for (const Session& s : unsynced.sessions)
        std::cout << "session     " << s.id << "  lesson " << orDash(s.lessonId) << "  " << s.durationSec
                  << " s  started " << s.startedAt << "\n";
    for (const Enrollment& e : unsynced.enrollments)
        std::cout << "enrolment   " << e.id << "  "
                  << (e.status == EnrollmentStatus::active ? "active" : "withdrawn") << "  " << e.enrolledAt
                  << "\n";
    const auto placements = repo.pendingPlacementSubmissions();
    for (const PlacementSubmission& p : placements)
        std::cout << "placement   course " << p.courseId << "  " << p.answers.size() << " answers\n";
    std::cout << unsynced.total() << " records waiting, " << placements.size() << " placement answers\n";
    return 0;
}

int synchronise(const CliOptions& options)
{
    const auto lock = lockDataFolder(options.dataDir);
    // Runs from the command line belong in the support log too, next to the application's.
    const SupportLog log(options.dataDir, false, SupportLog::Terminal::Silent);
    const auto opened =
        openProfile(options.dataDir, chooseProfile(loadRegistry(options.dataDir), options.profileId));
    std::cout << "Profile: " << describe(opened->chosen) << ", server " << options.serverUrl.toStdString()
              << "\n";

    // Through the same worker as the application: its own thread, connection and network access.
    SyncWorker worker(
        SyncWorkerSettings{opened->session->database().path(), options.dataDir.toStdString(), options.serverUrl});
    // With no receiver given, Qt calls the lambda directly in the thread that emits the signal.
    // Step names are padded to 11 columns, and a longer one is not cut. The flush shows each step
    // as soon as it is reported, even when the output goes to a pipe.
    QObject::connect(&worker, &SyncWorker::stepCompleted, [](const QString& step, const QString& summary) {
        std::cout << "  " << step.leftJustified(11).toStdString() << summary.toStdString() << "\n"
                  << std::flush;
    });
    QElapsedTimer clock;
    clock.start();
    try {
        // Waits here for the whole synchronisation; a failure arrives as an exception. It is
        // caught at this level, whatever its type, because the dispatcher would print only the
        // text of a standard exception, without the elapsed time or the classified cause.
        runBlocking(worker.sync());
    } catch (...) {
        // Keeps the exception at hand for two uses: its classification picks the readable message,
        // and its detail goes on the second line.
        const std::exception_ptr failure = std::current_exception();
        QCoreApplication::processEvents(); // reports of the steps that ran
        // The cause in the companion's own language, then the technical detail for support staff.
        std::cerr << "Synchronisation failed after " << clock.elapsed()
                  << " ms. " << t("en", syncFailureKey(classifySyncFailure(failure))) << "\n  "
                  << syncFailureDetail(failure) << "\n";
        return 1;
    }
    // Delivers the events still queued, so that step reports waiting there are printed before the
    // closing line.
    QCoreApplication::processEvents();
    std::cout << "Synchronisation done in " << clock.elapsed() << " ms\n";
    return 0;
}

// The end of the support log, read without the folder's lock: support staff look at it while
// the application runs.
int printLogEnd(const CliOptions& options)
{
    const QStringList files = RotatingLogFile::existingFiles(options.dataDir);
    // Having no log yet is an ordinary state, so this ends with success.
    if (files.isEmpty()) {
        std::cout << "No support log in " << options.dataDir.toStdString() << "\n";
        return 0;
    }
    std::cout << "Support log: " << RotatingLogFile::currentPath(options.dataDir).toStdString() << "\n";
    for (const QString& line : RotatingLogFile::lastLines(options.dataDir, kLogLinesShown))
        std::cout << line.toStdString() << "\n";
    return 0;
}

// A profile the registry lists: backups, restores and exports are of a learner's profile.
LearnerProfile registeredProfile(const CliOptions& options)
{
    const ProfileChoice chosen = chooseProfile(loadRegistry(options.dataDir), options.profileId);
    // A choice can exist without being in the registry. The open, pending and sync commands pass
    // such a choice on, but here it ends the command with exit code 2. Callers take the folder
    // lock first, so the registry is read under it.
    if (!chosen.profile || !chosen.registered)
        throw CliError{"no learner has registered in " + describe(chosen) + " yet", 2};
    return *chosen.profile;
}

std::string serverIdentity(const CliOptions& options)
{
    return options.serverUrl.toStdString();
}

void printBackup(const BackupEntry& entry)
{
    // The first 19 characters of an ISO time run from the year to the seconds: 10 for the date, 1
    // for the separator and 8 for the time. Fractions and the zone offset are dropped.
    std::cout << entry.name << "  " << formatLocalIso(entry.takenAt).substr(0, 19) << "  " << entry.sizeBytes
              << " bytes\n";
}

int backUp(const CliOptions& options)
{
    const auto lock = lockDataFolder(options.dataDir);
    const SupportLog log(options.dataDir, false, SupportLog::Terminal::Silent);
    const LearnerProfile profile = registeredProfile(options);
    // Opens the profile that has just been checked, rather than choosing a second time from the
    // registry.
    const auto opened = openProfile(options.dataDir, {profile, true, false});
    std::cout << "Backup of " << describe(opened->chosen) << ":\n";
    printBackup(opened->session->backUpNow());
    return 0;
}

int listBackups(const CliOptions& options)
{
    const auto lock = lockDataFolder(options.dataDir);
    const LearnerProfile profile = registeredProfile(options);
    // Looks the backups up by the database's file name, without opening the profile. An empty list
    // is not an error: it prints "none yet" and returns 0.
    const auto backups = profileStorage(options.dataDir)->backups().list(profile.dbFile);
    std::cout << "Backups of " << profile.dbFile << " (profile " << profile.id << "), newest first:\n";
    if (backups.empty())
        std::cout << "none yet\n";
    for (const BackupEntry& entry : backups)
        printBackup(entry);
    return 0;
}

int restoreBackup(const CliOptions& options)
{
    const auto lock = lockDataFolder(options.dataDir);
    const SupportLog log(options.dataDir, false, SupportLog::Terminal::Silent);
    const LearnerProfile profile = registeredProfile(options);
    try {
        // Goes through the profile's storage and does not open the profile first, so this command
        // holds no session on the database while its file is being replaced.
        const BackupEntry entry = profileStorage(options.dataDir)->restoreBackup(profile.dbFile, options.argument.toStdString());
        std::cout << "Restored " << profile.dbFile << " from the backup of "
                  << formatLocalIso(entry.takenAt).substr(0, 19)
                  << "; its state before the restore was backed up first.\n";
    } catch (const std::invalid_argument& e) {
        // An invalid argument becomes a usage error with exit code 2 and the command that lists
        // the valid names. Other exceptions pass through to the dispatcher, which returns 1 for a
        // standard one.
        throw CliError{std::string(e.what()) + " (see quillora-cli backups " + profile.id + ")", 2};
    }
    return 0;
}

int exportToFile(const CliOptions& options)
{
    const auto lock = lockDataFolder(options.dataDir);
    const SupportLog log(options.dataDir, false, SupportLog::Terminal::Silent);
    const LearnerProfile profile = registeredProfile(options);
    const auto opened = openProfile(options.dataDir, {profile, true, false});
    // The export receives the open database together with the profile's registry entry, the server
    // address and the current time, none of which it has to look up itself.
    exportProfile(opened->session->database(), profile, serverIdentity(options), SystemClock::instance().now(),
                  options.argument.toStdString());
    std::cout << "Profile " << profile.id << " written to " << options.argument.toStdString() << "\n";
    return 0;
}

int importFromFile(const CliOptions& options)
{
    const auto lock = lockDataFolder(options.dataDir);
    const SupportLog log(options.dataDir, false, SupportLog::Terminal::Silent);
    auto registry = loadRegistry(options.dataDir);
    // Without a registry there is nothing to add the profile to or to look for the same learner
    // in, so the import stops before the file is read. The profiles command, by contrast, shows
    // this case as an empty list.
    if (!registry)
        throw CliError{"the profile registry cannot be read: nothing was imported"};
    const auto storage = profileStorage(options.dataDir, options.serverUrl);
    const ImportResult result = importProfile(*storage, *registry, options.argument.toStdString());
    // The result is either a new profile, named with its database file, or a merge into an
    // existing one. For a merge the counts are of records added, and the last one is of courses
    // whose progress was worked out again.
    if (result.kind == ImportResult::Kind::added) {
        std::cout << "Added as a new profile: " << result.profile.id << " (" << result.profile.dbFile << ")\n";
    } else {
        const MergeSummary& m = result.merged;
        std::cout << "Merged into the profile " << result.profile.id << ": " << m.attempts << " attempts, "
                  << m.sessions << " sessions, " << m.enrollments << " enrolments, " << m.placementSubmissions
                  << " placement answers, " << m.progress << " progress records added; progress recomputed for "
                  << m.recomputed << " courses\n";
    }
    return 0;
}

} // namespace

// The one place where exceptions become exit codes. A CliError brings its own code, such as 2 for
// an unregistered learner, and any other standard exception gives 1. The switch has no default, so
// the compiler can warn about a command left out; the return after the handlers covers a value
// that matches no case.
int runCommand(const CliOptions& options)
{
    try {
        switch (options.command) {
        case Command::profiles:
            return listProfiles(options);
        case Command::open:
            return openOnly(options);
        case Command::sync:
            return synchronise(options);
        case Command::pending:
            return listPending(options);
        case Command::log:
            return printLogEnd(options);
        case Command::backup:
            return backUp(options);
        case Command::backups:
            return listBackups(options);
        case Command::restore:
            return restoreBackup(options);
        case Command::exportProfile:
            return exportToFile(options);
        case Command::importProfile:
            return importFromFile(options);
        }
    } catch (const CliError& e) {
        std::cerr << "quillora-cli: " << e.message << "\n";
        return e.exitCode;
    } catch (const std::exception& e) {
        std::cerr << "quillora-cli: " << e.what() << "\n";
        return 1;
    }
    return 1;
}

} // namespace quillora::cli
