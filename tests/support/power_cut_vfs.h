#pragma once

// A SQLite file layer, installed over the default one for the life of the object (tests only),
// that records every write, truncation, flush (xSync), creation and deletion SQLite makes to the
// files of one folder. From that record it rebuilds the folder as a power cut after any number
// of those disk steps would leave it: what was flushed stays; what was not is lost, or (the drive
// having written in order what it was given) lands with the last write torn half-way.
//
// Flushes are recorded but not passed to the disk: the durability is the record's, and the
// runs stay fast on a loaded machine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillora::testing {

class PowerCutVfs {
public:
    // What reaches the disk of the writes not flushed when the power goes.
    enum class Unflushed {
        lost,            // none of them
        lastSectorTorn,  // none, except half of the very last write (a torn sector)
        inOrderLastTorn, // all of them in order, the last one torn half-way
    };

    // Watches `folder`; the files in it now count as safely on the disk.
    explicit PowerCutVfs(const std::filesystem::path& folder);
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Disk steps so far: the cut points are 0 to steps().
    std::size_t steps() const;

    // Writes into `out` (an empty folder) the watched files as a power cut after the first `cut`
    // steps leaves them. The shared-memory index (-shm) is left out: SQLite rebuilds it.
    void writeDiskAfter(std::size_t cut, Unflushed unflushed, const std::filesystem::path& out) const;

    // Internal: the file layer's side.
    struct Event;
    struct Impl;
    void note(Event event);
    bool watches(const std::string& path) const;

private:
    std::unique_ptr<Impl> impl_;
};

struct PowerCutVfs::Event {
    enum class Kind { created, wrote, truncated, synced, deleted } kind;
    std::string name; // file name in the watched folder
    std::int64_t offset = 0;
    std::string bytes;
};

} // namespace quillora::testing
