#include "cli_profile.h"

#include "data/database.h"
#include "data/seed_loader.h"

#include <QDir>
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

DataFolderLock::DataFolderLock(const QString& dataDir)
{
    QDir().mkpath(dataDir);
    // Same file as the application's single-instance lock.
    lock_ = std::make_unique<QLockFile>(QDir(dataDir).filePath(QStringLiteral(".quillora.lock")));
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return;
    if (lock_->error() == QLockFile::LockFailedError)
        throw CliError{"Quillora is running on the data folder " + dataDir.toStdString() +
                       "; close it first."};
    throw CliError{"cannot write to the data folder " + dataDir.toStdString()};
}

std::optional<ProfileRegistry> loadRegistry(const QString& dataDir)
{
    try {
        return ProfileRegistry::load(FileProfileStore::inFolder(dataDir.toStdString()));
    } catch (const std::exception& e) {
        std::cerr << "warning: unreadable profile registry (" << e.what() << "); using "
                  << kFirstProfileDbFile << "\n";
        return std::nullopt;
    }
}

ChosenProfile chooseProfile(const std::optional<ProfileRegistry>& registry, const std::optional<QString>& id)
{
    if (id) {
        const auto named = registry ? registry->byId(id->toStdString()) : std::nullopt;
        if (!named)
            throw CliError{"unknown profile \"" + id->toStdString() + "\" (see quillora-cli profiles)", 2};
        return {*named, true};
    }
    if (!registry)
        return {LearnerProfile{"", kFirstProfileDbFile, {}, {}, {}, {}}, false};
    if (const auto active = registry->active())
        return {*active, true};
    const LearnerProfile first = registry->firstProfile();
    return {first, registry->byId(first.id).has_value()};
}

std::string describe(const ChosenProfile& chosen)
{
    return chosen.profile.dbFile +
           (chosen.registered ? " (profile " + chosen.profile.id + ")" : " (new profile)");
}

std::unique_ptr<OpenedProfile> openProfile(const QString& dataDir, const ChosenProfile& chosen)
{
    auto opened = std::unique_ptr<OpenedProfile>(
        new OpenedProfile{chosen, openAppDatabase(dataDir.toStdString(), chosen.profile.dbFile), nullptr});
    opened->repository = std::make_unique<LearningRepository>(opened->db);
    prepareProfileContent(*opened->repository, readSeedAsset);
    return opened;
}

} // namespace quillora::cli
