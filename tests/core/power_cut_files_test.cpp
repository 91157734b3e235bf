// A power cut at every step of the durable file writes: the profile registry and downloaded
// files hold, on every disk the cut may leave, the content of the last write that returned or of
// the one under way, never an older one, a mix or an empty file.

#include "data/durable_file.h"
#include "data/profile_registry.h"
#include "support/power_cut_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace quillora;
using quillora::testing::cutAtEveryStep;
using quillora::testing::PowerCutFigures;
using quillora::testing::PowerCutFiles;
using quillora::testing::TempDir;
namespace fs = std::filesystem;

namespace {

void writePlain(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string bytes(std::size_t size, char seed)
{
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<char>(seed + static_cast<char>(i % 251));
    return out;
}

LearnerProfile profile(const std::string& id, const std::string& name)
{
    LearnerProfile p;
    p.id = id;
    p.dbFile = "learning-" + id + ".db";
    p.fullName = name;
    return p;
}

} // namespace

TEST(PowerCut, RegistryAndDownloadedFilesHoldTheOldOrTheNewContentAfterACutAtEveryStep)
{
    PowerCutFigures figures;
    {
        SCOPED_TRACE("registry in a data folder made by its first save");
        TempDir root;
        const fs::path dataDir = root.path() / "share" / "Quillora";
        ProfileRegistry registry(FileProfileStore::inFolder(dataDir.string()));
        cutAtEveryStep(root.path(), dataDir / "profils.json",
                      {{"first learner", [&] { registry.remember(profile("a", "Awa Ngono")); }},
                       {"second learner", [&] { registry.remember(profile("b", "Jean Mballa")); }},
                       {"logout", [&] { registry.setActive(std::nullopt); }},
                       {"language", [&] {
                            registry.setLang("en");
                            registry.save();
                        }},
                       {"account deleted", [&] { registry.forget("a"); }}},
                      figures);
    }
    {
        SCOPED_TRACE("registry over a copy left by an earlier cut");
        TempDir root;
        writePlain(root.path() / "profils.json", R"({"version":1,"active":null,"profiles":[]})");
        writePlain(root.path() / "profils.json.tmp", bytes(5000, 'j'));
        ProfileRegistry registry(FileProfileStore::inFolder(root.path().string()));
        cutAtEveryStep(root.path(), root.path() / "profils.json",
                      {{"first learner", [&] { registry.remember(profile("a", "Awa Ngono")); }}}, figures);
    }
    {
        SCOPED_TRACE("downloaded file, then its new version");
        TempDir root;
        const fs::path file = root.path() / "resources" / "r-1.pdf";
        cutAtEveryStep(root.path(), file,
                      {{"download", [&] { replaceFileDurably(file.string(), bytes(70000, 'a')); }},
                       {"new version", [&] { replaceFileDurably(file.string(), bytes(30000, 'z')); }}},
                      figures);
    }
    std::cout << "[ power cut ] plain files: " << figures.cutPoints << " cut points, " << figures.disks
              << " disks checked, " << figures.lost << " lost, " << figures.damaged << " damaged\n";
    EXPECT_GT(figures.cutPoints, 30u);
}

// The recorder itself must see the faults it is there to catch: a write renamed into place
// before its content was flushed leaves an empty file on some disk, and one whose folder was not
// flushed can lose a write that had returned.
TEST(PowerCut, TheRecorderCatchesAnUnflushedFileAndAnUnflushedFolder)
{
    struct Case {
        const char* name;
        bool flushFile, flushFolder;
        const char* fault;
    };
    for (const Case& c : {Case{"file not flushed", false, true, "empty"}, Case{"folder not flushed", true, false, "lost"}}) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const fs::path file = root.path() / "profils.json";
        writePlain(file, "old");
        PowerCutFiles disk(root.path());
        const std::string tmp = file.string() + ".tmp";
        {
            std::ofstream(tmp, std::ios::binary) << "new";
        }
        disk.truncated(tmp);
        disk.wrote(tmp, 0, "new");
        if (c.flushFile)
            disk.synced(tmp);
        fs::rename(tmp, file);
        disk.renamed(tmp, file.string());
        if (c.flushFolder)
            disk.folderSynced(root.path().string());
        bool empty = false, old = false;
        for (const auto& content : disk.contentsAfter(disk.steps(), file.string())) {
            empty = empty || content == std::string();
            old = old || content == std::string("old");
        }
        EXPECT_EQ(empty, std::string(c.fault) == "empty");
        EXPECT_EQ(old, std::string(c.fault) == "lost");
    }
}
