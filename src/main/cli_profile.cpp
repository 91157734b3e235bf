/*
 * Ties the companion's commands to the profile storage of a data folder: it locks the folder,
 * picks a profile and opens it. The registry read by loadRegistry feeds chooseProfile, whose
 * choice goes to openProfile, and both the registry read and the opening build their storage
 * through profileStorage. Errors the user can act on leave as CliError; notices that do not stop
 * the work go to stderr.
 */
#include "cli_profile.h"

#include "data/seed_loader.h"
#include "session/local_profile_network.h"

#include <QFile>

#include <iostream>

namespace quillora::cli {
namespace {

// The seed files compiled into the companion, under the same names as in the application.
std::string readSeedAsset(const std::string& name)
{
    QFile file(QStringLiteral(":/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("asset missing from quillora-cli: " + name);
    return file.readAll().toStdString();
}

} // namespace

std::unique_ptr<DataFolderLock> lockDataFolder(const QString& dataDir)
{
    auto lock = std::make_unique<DataFolderLock>(dataDir);
    switch (lock->failure()) {
    case DataFolderLock::Failure::None:
        return lock;
    case DataFolderLock::Failure::HeldElsewhere:
        throw CliError{"Quillora is running on the data folder " + dataDir.toStdString() + "; close it first."};
    // Leaves the switch for the throw below, so a lock that was not obtained is never returned.
    case DataFolderLock::Failure::FolderNotWritable:
        break;
    }
    throw CliError{"cannot write to the data folder " + dataDir.toStdString()};
}

std::optional<ProfileRegistry> loadRegistry(const QString& dataDir)
{
    // An unreadable registry does not stop the command, but chooseProfile then gets none and
    // refuses any id given by name, even a correct one.
    try {
        return profileStorage(dataDir)->loadRegistry();
    } catch (const std::exception& e) {
        std::cerr << "warning: unreadable profile registry (" << e.what() << "); using "
                  << kFirstProfileDbFile << "\n";
        return std::nullopt;
    }
}

ProfileChoice chooseProfile(const std::optional<ProfileRegistry>& registry, const std::optional<QString>& id)
{
    // A named id must be in the registry; there is no fallback to another profile, so a mistyped
    // id cannot make a command work on the wrong learner.
    if (id) {
        auto named = registry ? registry->byId(id->toStdString()) : std::nullopt;
        if (!named)
            throw CliError{"unknown profile \"" + id->toStdString() + "\" (see quillora-cli profiles)", 2};
        return {std::move(named), true, false};
    }
    ProfileChoice choice = chooseProfileToOpen(registry);
    if (choice.learnerPicks)
        throw CliError{"several learners use this data folder and none is signed in; name one "
                       "(see quillora-cli profiles)",
                       2};
    return choice;
}

std::string describe(const ProfileChoice& chosen)
{
    const std::string id = chosen.profile ? chosen.profile->id : std::string();
    return chosen.dbFile() + (chosen.registered ? " (profile " + id + ")" : " (new profile)");
}

std::unique_ptr<ProfileStorage> profileStorage(const QString& dataDir, const QString& server)
{
    auto storage = std::make_unique<ProfileStorage>(
        dataDir.toStdString(), readSeedAsset, [](LearningRepository& repository, const std::string&) {
            return std::make_unique<LocalProfileNetwork>(repository);
        });
    storage->setServer(server.toStdString());
    return storage;
}

std::unique_ptr<OpenedProfile> openProfile(const QString& dataDir, const ProfileChoice& chosen)
{
    // The session member is declared after the storage it is opened from, so it is released first
    // when the structure is destroyed.
    auto opened = std::make_unique<OpenedProfile>(OpenedProfile{chosen, profileStorage(dataDir), nullptr});
    opened->session = opened->storage->open(chosen.dbFile());
    // Set straight after opening, so that it already holds if prepareContent throws and the
    // session is released early.
    opened->session->skipBackupAtClose();
    if (const auto& restored = opened->session->restoredFrom())
        std::cerr << "warning: the database was damaged; it was set aside and replaced by the backup "
                  << restored->name << "\n";
    opened->session->prepareContent(opened->storage->assets());
    return opened;
}

} // namespace quillora::cli
