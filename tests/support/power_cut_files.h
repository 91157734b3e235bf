#pragma once

// Listens to the durable writes (DurableWriteObserver) under one folder and rebuilds every disk a
// power cut after any of their steps could leave, the way a journalling file system behaves at its
// worst:
// - a file's content is what its last flush left; or, the drive having written what it was given
//   in order, every later write too with the last one torn half-way;
// - a folder's names (new files, renames, new sub-folders) are what its last flush left, plus any
//   prefix of the changes made since (the journal commits them in order, at a time of its choosing).
// The real files are written as usual; only the record of the steps is kept here.

#include "data/durable_file.h"
#include "support/power_cut_ledger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillora::testing {

class PowerCutFiles : public DurableWriteObserver {
public:
    // Everything under `root` as it is now counts as safely on the disk.
    explicit PowerCutFiles(const std::filesystem::path& root) : root_(normal(root.string()))
    {
        namespace fs = std::filesystem;
        initialFolders_.insert(root_);
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            const std::string path = normal(entry.path().string());
            if (entry.is_directory()) {
                initialFolders_.insert(path);
            } else if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                initialFiles_[path] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        previous_ = setDurableWriteObserver(this);
    }
    ~PowerCutFiles() override { setDurableWriteObserver(previous_); }
    PowerCutFiles(const PowerCutFiles&) = delete;
    PowerCutFiles& operator=(const PowerCutFiles&) = delete;

    // Disk steps seen so far: the cut points are 0 to steps().
    std::size_t steps() const { return events_.size(); }

    // A file's content in each disk a power cut after the first `cut` steps may leave; none where
    // the file is absent. Several disks may give the same content.
    std::vector<std::optional<std::string>> contentsAfter(std::size_t cut, const std::string& path) const
    {
        const std::string name = normal(path);
        std::vector<std::optional<std::string>> out;
        const Disk disk = replay(cut);
        for (const Names& names : disk.possibleNames())
            for (const bool withUnflushed : {false, true}) {
                const auto entry = names.files.find(name);
                if (entry == names.files.end() || !names.folderVisible(parentOf(name), root_)) {
                    out.push_back(std::nullopt);
                    continue;
                }
                out.push_back(disk.content(entry->second, withUnflushed));
            }
        return out;
    }

    // DurableWriteObserver
    void truncated(const std::string& path) override { note({Kind::truncated, path, {}, 0, {}}); }
    void wrote(const std::string& path, std::uint64_t offset, std::string_view bytes) override
    {
        note({Kind::wrote, path, {}, offset, std::string(bytes)});
    }
    void synced(const std::string& path) override { note({Kind::synced, path, {}, 0, {}}); }
    void renamed(const std::string& from, const std::string& to) override { note({Kind::renamed, from, to, 0, {}}); }
    void folderCreated(const std::string& folder) override { note({Kind::folderCreated, folder, {}, 0, {}}); }
    void folderSynced(const std::string& folder) override { note({Kind::folderSynced, folder, {}, 0, {}}); }

private:
    enum class Kind { truncated, wrote, synced, renamed, folderCreated, folderSynced };
    struct Event {
        Kind kind;
        std::string path;
        std::string to;
        std::uint64_t offset;
        std::string bytes;
    };

    struct Write {
        std::size_t event;
        bool truncate;
        std::uint64_t offset;
        std::string bytes;
    };
    struct Inode {
        std::string flushed;
        std::string current;
        std::vector<Write> pending;
    };

    struct Names {
        std::map<std::string, std::size_t> files; // path -> inode
        std::set<std::string> folders;

        bool folderVisible(const std::string& folder, const std::string& root) const
        {
            for (std::string f = folder; f.size() > root.size(); f = parentOf(f))
                if (!folders.count(f))
                    return false;
            return true;
        }
    };
    // One change of a folder's names; a rename is one change.
    struct NameChange {
        std::string set;       // name given the inode (empty: none)
        std::size_t inode = 0;
        std::string erase;     // name removed (empty: none)
        std::string newFolder; // folder made (empty: none)

        void applyTo(Names& names) const
        {
            if (!erase.empty())
                names.files.erase(erase);
            if (!set.empty())
                names.files[set] = inode;
            if (!newFolder.empty())
                names.folders.insert(newFolder);
        }
    };

    struct Disk {
        std::vector<Inode> inodes;
        Names current;
        Names flushed;
        std::map<std::string, std::vector<NameChange>> unflushed; // by folder
        std::size_t lastWrite = SIZE_MAX; // event of the most recent write not flushed

        // The flushed names with every combination of prefixes of each folder's later changes.
        std::vector<Names> possibleNames() const
        {
            std::vector<Names> out{flushed};
            for (const auto& [folder, changes] : unflushed) {
                std::vector<Names> extended;
                for (const Names& base : out) {
                    Names names = base;
                    extended.push_back(names);
                    for (const NameChange& change : changes) {
                        change.applyTo(names);
                        extended.push_back(names);
                    }
                }
                out = std::move(extended);
            }
            return out;
        }

        std::string content(std::size_t inode, bool withUnflushed) const
        {
            const Inode& node = inodes[inode];
            if (!withUnflushed)
                return node.flushed;
            std::string text = node.flushed;
            for (const Write& w : node.pending) {
                if (w.truncate) {
                    text.clear();
                    continue;
                }
                // The most recent write is torn: only its first half reached the disk.
                const std::size_t length = w.event == lastWrite ? w.bytes.size() / 2 : w.bytes.size();
                if (text.size() < w.offset + length)
                    text.resize(w.offset + length, '\0');
                text.replace(w.offset, length, w.bytes, 0, length);
            }
            return text;
        }
    };

    static std::string normal(const std::string& path)
    {
        std::string p = std::filesystem::path(path).lexically_normal().string();
        while (p.size() > 1 && p.back() == '/')
            p.pop_back();
        return p;
    }
    static std::string parentOf(const std::string& path)
    {
        return std::filesystem::path(path).parent_path().string();
    }

    bool underRoot(const std::string& path) const
    {
        return path.size() > root_.size() && path.compare(0, root_.size(), root_) == 0 && path[root_.size()] == '/';
    }

    void note(Event event)
    {
        event.path = normal(event.path);
        if (!event.to.empty())
            event.to = normal(event.to);
        if (underRoot(event.path) || event.path == root_)
            events_.push_back(std::move(event));
    }

    Disk replay(std::size_t cut) const
    {
        Disk disk;
        disk.current.folders = initialFolders_;
        for (const auto& [path, text] : initialFiles_) {
            disk.inodes.push_back({text, text, {}});
            disk.current.files[path] = disk.inodes.size() - 1;
        }
        disk.flushed = disk.current;
        for (std::size_t i = 0; i < cut && i < events_.size(); ++i) {
            const Event& e = events_[i];
            switch (e.kind) {
            case Kind::truncated: {
                const auto found = disk.current.files.find(e.path);
                if (found != disk.current.files.end()) {
                    Inode& node = disk.inodes[found->second];
                    node.current.clear();
                    node.pending.push_back({i, true, 0, {}});
                } else {
                    disk.inodes.push_back({});
                    const NameChange change{e.path, disk.inodes.size() - 1, {}, {}};
                    change.applyTo(disk.current);
                    disk.unflushed[parentOf(e.path)].push_back(change);
                }
                break;
            }
            case Kind::wrote: {
                Inode& node = disk.inodes.at(disk.current.files.at(e.path));
                if (node.current.size() < e.offset + e.bytes.size())
                    node.current.resize(e.offset + e.bytes.size(), '\0');
                node.current.replace(e.offset, e.bytes.size(), e.bytes);
                node.pending.push_back({i, false, e.offset, e.bytes});
                break;
            }
            case Kind::synced: {
                Inode& node = disk.inodes.at(disk.current.files.at(e.path));
                node.flushed = node.current;
                node.pending.clear();
                break;
            }
            case Kind::renamed: {
                const NameChange change{e.to, disk.current.files.at(e.path), e.path, {}};
                change.applyTo(disk.current);
                disk.unflushed[parentOf(e.to)].push_back(change);
                break;
            }
            case Kind::folderCreated: {
                const NameChange change{{}, 0, {}, e.path};
                change.applyTo(disk.current);
                disk.unflushed[parentOf(e.path)].push_back(change);
                break;
            }
            case Kind::folderSynced: {
                for (const NameChange& change : disk.unflushed[e.path])
                    change.applyTo(disk.flushed);
                disk.unflushed.erase(e.path);
                break;
            }
            }
        }
        // The most recent write not yet flushed is the one the power cut tears.
        for (const Inode& node : disk.inodes)
            for (const Write& w : node.pending)
                if (!w.truncate && (disk.lastWrite == SIZE_MAX || w.event > disk.lastWrite))
                    disk.lastWrite = w.event;
        return disk;
    }

    std::string root_;
    std::set<std::string> initialFolders_;
    std::map<std::string, std::string> initialFiles_;
    std::vector<Event> events_;
    DurableWriteObserver* previous_ = nullptr;
};

struct PowerCutFigures {
    std::size_t cutPoints = 0, disks = 0, lost = 0, damaged = 0;
};

// Runs `steps` (each one a write of `target`, the file as a whole) under a recorder of `root`,
// then checks the target on every disk a cut after each disk step may leave: it holds what the
// last step that had returned left, or what the step under way leaves, never an older content,
// a mix or an empty file.
inline void cutAtEveryStep(const std::filesystem::path& root, const std::filesystem::path& target,
                           const std::vector<std::pair<std::string, std::function<void()>>>& steps,
                           PowerCutFigures& figures)
{
    constexpr const char* absent = "<absent>";
    const auto contentOf = [&](const std::filesystem::path& path) -> std::string {
        if (!std::filesystem::exists(path))
            return absent;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    PowerCutFiles disk(root);
    PowerCutLedger ledger(contentOf(target));
    for (const auto& [name, run] : steps) {
        const std::size_t before = disk.steps();
        run();
        ledger.add(name, before, disk.steps(), contentOf(target));
    }
    for (std::size_t cut = 0; cut <= disk.steps(); ++cut) {
        ++figures.cutPoints;
        for (const auto& content : disk.contentsAfter(cut, target.string())) {
            ++figures.disks;
            const std::string observed = content.value_or(absent);
            const auto verdict = ledger.judge(cut, observed);
            if (verdict.allowed)
                continue;
            bool older = false;
            for (std::size_t i = 0; i < verdict.promised; ++i)
                older = older || ledger.state(i) == observed;
            ++(older ? figures.lost : figures.damaged);
            ADD_FAILURE() << target.filename() << ", cut after disk step " << cut << ": "
                          << (older ? "an older content" : "a content never written") << " ("
                          << observed.size() << " bytes) where \"" << ledger.name(verdict.promised)
                          << "\" had returned";
        }
    }
}

} // namespace quillora::testing
