/*
 * Installs itself as SQLite's default file layer, forwards the work to the layer that was the
 * default before, and records the changes made to files directly inside one watched folder. An
 * opened file is a wrapper whose methods call the lower file and, after a successful change,
 * append an event to a shared list guarded by a mutex. The first events of that list can then be
 * replayed over a snapshot taken at construction, which yields the files a power cut at that point
 * may leave. The recorder must exist before the connections it observes are opened and must
 * outlive them, because open files point back to it.
 */
#include "support/power_cut_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace quillora::testing {
namespace fs = std::filesystem;

namespace {

// True for names such as "notes.db-shm", but not for a bare "-shm", which has nothing before the
// suffix. SQLite rebuilds this index from the write-ahead log, so it is left out of both the
// snapshot and the events.
bool isSharedMemoryIndex(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, "-shm") == 0;
}

// Resolves symbolic links and dots so that two spellings of one folder compare equal. The weak
// form also accepts a path whose last parts do not exist yet.
std::string canonicalFolder(const fs::path& path)
{
    return fs::weakly_canonical(path).lexically_normal().string();
}

// One open file: SQLite's own file of the layer below follows this header in the same block.
struct ShimFile {
    // Must stay the first member: SQLite only knows the sqlite3_file at the start of the block,
    // and shim() casts that pointer back to the whole header.
    sqlite3_file base;
    PowerCutVfs* owner;
    std::string* name; // file name in the watched folder; null when not watched
    sqlite3_file* below;
};

// Declared ahead because the file methods need them, while their bodies need Impl, which is
// defined further down.
PowerCutVfs* ownerOf(sqlite3_vfs* vfs);
sqlite3_vfs* belowOf(sqlite3_vfs* vfs);

ShimFile* shim(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file);
}

sqlite3_file* below(sqlite3_file* file)
{
    return shim(file)->below;
}

// Does nothing for a file outside the watched folder, whose name is null.
void note(sqlite3_file* file, PowerCutVfs::Event::Kind kind, std::int64_t offset = 0, std::string bytes = {})
{
    ShimFile* f = shim(file);
    if (f->name)
        f->owner->note({kind, *f->name, offset, std::move(bytes)});
}

int shimClose(sqlite3_file* file)
{
    ShimFile* f = shim(file);
    // The lower file is closed first; its method table is null when it holds nothing to close. The
    // block itself belongs to SQLite, so only the name allocated in vfsOpen is freed here.
    const int rc = f->below->pMethods ? f->below->pMethods->xClose(f->below) : SQLITE_OK;
    delete f->name;
    f->name = nullptr;
    return rc;
}

int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return below(file)->pMethods->xRead(below(file), buffer, amount, offset);
}

int shimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = below(file)->pMethods->xWrite(below(file), buffer, amount, offset);
    // Noted only after success, so that the replay matches the real file. The bytes are copied
    // because the buffer is SQLite's and may be reused after the call.
    if (rc == SQLITE_OK)
        note(file, PowerCutVfs::Event::Kind::wrote, offset,
             std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(amount)));
    return rc;
}

int shimTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    const int rc = below(file)->pMethods->xTruncate(below(file), size);
    if (rc == SQLITE_OK)
        note(file, PowerCutVfs::Event::Kind::truncated, size);
    return rc;
}

// Recorded, not performed: what is durable is decided by the record.
int shimSync(sqlite3_file* file, int)
{
    // On replay this event turns everything written to the file so far into its flushed content.
    note(file, PowerCutVfs::Event::Kind::synced);
    return SQLITE_OK;
}

int shimFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return below(file)->pMethods->xFileSize(below(file), size);
}

int shimLock(sqlite3_file* file, int level)
{
    return below(file)->pMethods->xLock(below(file), level);
}

int shimUnlock(sqlite3_file* file, int level)
{
    return below(file)->pMethods->xUnlock(below(file), level);
}

int shimCheckReservedLock(sqlite3_file* file, int* out)
{
    return below(file)->pMethods->xCheckReservedLock(below(file), out);
}

int shimFileControl(sqlite3_file* file, int op, void* arg)
{
    return below(file)->pMethods->xFileControl(below(file), op, arg);
}

int shimSectorSize(sqlite3_file* file)
{
    return below(file)->pMethods->xSectorSize(below(file));
}

int shimDeviceCharacteristics(sqlite3_file* file)
{
    return below(file)->pMethods->xDeviceCharacteristics(below(file));
}

int shimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    return below(file)->pMethods->xShmMap(below(file), region, size, extend, out);
}

int shimShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return below(file)->pMethods->xShmLock(below(file), offset, n, flags);
}

void shimShmBarrier(sqlite3_file* file)
{
    below(file)->pMethods->xShmBarrier(below(file));
}

int shimShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return below(file)->pMethods->xShmUnmap(below(file), deleteFlag);
}

int shimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return below(file)->pMethods->xFetch(below(file), offset, amount, out);
}

int shimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return below(file)->pMethods->xUnfetch(below(file), offset, page);
}

// The entries follow the member order of sqlite3_io_methods. Version 3 announces the shared-memory
// and the fetch methods to SQLite, and these forward without a check, so the lower layer has to
// provide them too.
const sqlite3_io_methods kShimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, const char* path, sqlite3_file* file, int flags, int* outFlags)
{
    ShimFile* f = shim(file);
    // SQLite passes a raw block of szOsFile bytes in which no constructor has run, so each header
    // field is set by hand before anything reads it.
    f->owner = ownerOf(vfs);
    f->name = nullptr;
    f->below = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(ShimFile));
    // SQLite passes a null path for temporary files; those are opened below but not recorded.
    const bool watched = path && f->owner->watches(path);
    std::error_code ec;
    // Has to be asked before xOpen, which may create the file; afterwards a new file could not be
    // told from an old one.
    const bool existed = watched && fs::exists(path, ec);
    const int rc = belowOf(vfs)->xOpen(belowOf(vfs), path, f->below, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite calls xClose after a failed open if the method table is set. Null prevents that,
        // and no name has been allocated yet that would need freeing.
        file->pMethods = nullptr;
        return rc;
    }
    file->pMethods = &kShimMethods;
    if (watched) {
        f->name = new std::string(fs::path(path).filename().string());
        if (!existed)
            f->owner->note({PowerCutVfs::Event::Kind::created, *f->name, 0, {}});
    }
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs* vfs, const char* path, int syncDir)
{
    const int rc = belowOf(vfs)->xDelete(belowOf(vfs), path, syncDir);
    // A failed delete, for instance of a file that is not there, leaves no event.
    if (rc == SQLITE_OK && ownerOf(vfs)->watches(path))
        ownerOf(vfs)->note({PowerCutVfs::Event::Kind::deleted, fs::path(path).filename().string(), 0, {}});
    return rc;
}

int vfsAccess(sqlite3_vfs* vfs, const char* path, int flags, int* out)
{
    return belowOf(vfs)->xAccess(belowOf(vfs), path, flags, out);
}

int vfsFullPathname(sqlite3_vfs* vfs, const char* path, int size, char* out)
{
    return belowOf(vfs)->xFullPathname(belowOf(vfs), path, size, out);
}

void* vfsDlOpen(sqlite3_vfs* vfs, const char* path)
{
    return belowOf(vfs)->xDlOpen(belowOf(vfs), path);
}

void vfsDlError(sqlite3_vfs* vfs, int size, char* out)
{
    belowOf(vfs)->xDlError(belowOf(vfs), size, out);
}

void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void)
{
    return belowOf(vfs)->xDlSym(belowOf(vfs), handle, symbol);
}

void vfsDlClose(sqlite3_vfs* vfs, void* handle)
{
    belowOf(vfs)->xDlClose(belowOf(vfs), handle);
}

int vfsRandomness(sqlite3_vfs* vfs, int size, char* out)
{
    return belowOf(vfs)->xRandomness(belowOf(vfs), size, out);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds)
{
    return belowOf(vfs)->xSleep(belowOf(vfs), microseconds);
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* out)
{
    return belowOf(vfs)->xCurrentTime(belowOf(vfs), out);
}

int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out)
{
    return belowOf(vfs)->xGetLastError(belowOf(vfs), size, out);
}

int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out)
{
    return belowOf(vfs)->xCurrentTimeInt64(belowOf(vfs), out);
}

} // namespace

// The registered vfs points back here through pAppData, so this object must keep its address while
// it is registered. The mutex guards the events; the other fields are set during construction and
// only read afterwards.
struct PowerCutVfs::Impl {
    sqlite3_vfs vfs{};
    sqlite3_vfs* below = nullptr;
    PowerCutVfs* owner = nullptr;
    std::string folder;
    std::map<std::string, std::string> initialFiles;
    mutable std::mutex mutex;
    std::vector<Event> events;
};

namespace {

PowerCutVfs::Impl* implOf(sqlite3_vfs* vfs)
{
    return static_cast<PowerCutVfs::Impl*>(vfs->pAppData);
}

PowerCutVfs* ownerOf(sqlite3_vfs* vfs)
{
    return implOf(vfs)->owner;
}

sqlite3_vfs* belowOf(sqlite3_vfs* vfs)
{
    return implOf(vfs)->below;
}

} // namespace

PowerCutVfs::PowerCutVfs(const fs::path& folder) : impl_(std::make_unique<Impl>())
{
    impl_->owner = this;
    impl_->folder = canonicalFolder(folder);
    // Looked up before this layer is registered; later the default would be this layer itself and
    // every call would forward to itself.
    impl_->below = sqlite3_vfs_find(nullptr);
    if (!impl_->below)
        throw std::runtime_error("no default SQLite file layer");
    // The snapshot counts as flushed content and is the disk at cut 0. Sub-folders are not
    // entered, in line with watches().
    for (const auto& entry : fs::directory_iterator(impl_->folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !isSharedMemoryIndex(name)) {
            std::ifstream in(entry.path(), std::ios::binary);
            impl_->initialFiles[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    sqlite3_vfs& vfs = impl_->vfs;
    vfs.iVersion = 2;
    // Room for the header plus the lower layer's own file, which vfsOpen places right behind it.
    vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + impl_->below->szOsFile;
    vfs.mxPathname = impl_->below->mxPathname;
    vfs.zName = "quillora-power-cut";
    vfs.pAppData = impl_.get();
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes this the default, so connections opened without naming a layer go through it.
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK)
        throw std::runtime_error("cannot install the power-cut file layer");
}

PowerCutVfs::~PowerCutVfs()
{
    // Connections opened through this layer must be closed by now, since their files still use its
    // owner pointer and the lower layer through it. The former default is then put back.
    sqlite3_vfs_unregister(&impl_->vfs);
    sqlite3_vfs_register(impl_->below, 1);
}

bool PowerCutVfs::watches(const std::string& path) const
{
    // Compares the direct parent only, so a file in a sub-folder of the watched folder is not
    // recorded.
    return canonicalFolder(fs::path(path).parent_path()) == impl_->folder;
}

void PowerCutVfs::note(Event event)
{
    if (isSharedMemoryIndex(event.name))
        return;
    const std::lock_guard lock(impl_->mutex);
    impl_->events.push_back(std::move(event));
}

std::size_t PowerCutVfs::steps() const
{
    const std::lock_guard lock(impl_->mutex);
    return impl_->events.size();
}

namespace {

// One change since the file's last flush. `bytes` points into the recorded event, so it is valid
// only while the event list cannot grow.
struct PendingChange {
    std::size_t event;
    bool truncate;
    std::int64_t offset; // or the new size
    const std::string* bytes;
};

// Rule kept during replay: `current` equals `flushed` with all of `pending` applied whole and in
// order.
struct ReplayedFile {
    std::string flushed;
    std::string current;
    std::vector<PendingChange> pending;
};

// Writes only the first `length` bytes of the change and fills a gap with zeros: two bytes at
// offset 5 of a three-byte text give seven bytes, with zeros at 3 and 4. A truncation ignores
// `length` and may also lengthen the text.
void apply(std::string& text, const PendingChange& change, std::size_t length)
{
    const auto offset = static_cast<std::size_t>(change.offset);
    if (change.truncate) {
        text.resize(offset, '\0');
        return;
    }
    if (text.size() < offset + length)
        text.resize(offset + length, '\0');
    text.replace(offset, length, *change.bytes, 0, length);
}

} // namespace

// Replays the first `cut` events over the snapshot, then builds each file from its flushed content
// plus the share of pending changes that `unflushed` selects. A cut beyond the last event replays
// them all.
void PowerCutVfs::writeDiskAfter(std::size_t cut, Unflushed unflushed, const fs::path& out) const
{
    // Held to the end because the pending changes point into the events, which a concurrent note()
    // could move.
    const std::lock_guard lock(impl_->mutex);
    std::map<std::string, ReplayedFile> files;
    for (const auto& [name, text] : impl_->initialFiles)
        files[name] = {text, text, {}};
    for (std::size_t i = 0; i < cut && i < impl_->events.size(); ++i) {
        const Event& e = impl_->events[i];
        switch (e.kind) {
        // Creations and deletions take effect at once, without waiting for a flush. A new file
        // whose writes were never flushed can therefore appear empty.
        case Event::Kind::created:
            files.try_emplace(e.name);
            break;
        case Event::Kind::deleted:
            files.erase(e.name);
            break;
        case Event::Kind::wrote:
        case Event::Kind::truncated: {
            ReplayedFile& f = files[e.name];
            const PendingChange change{i, e.kind == Event::Kind::truncated, e.offset, &e.bytes};
            apply(f.current, change, e.bytes.size());
            f.pending.push_back(change);
            break;
        }
        case Event::Kind::synced: {
            ReplayedFile& f = files[e.name];
            f.flushed = f.current;
            f.pending.clear();
            break;
        }
        }
    }
    // The most recent write not yet flushed is the one the power cut tears.
    std::size_t lastWrite = SIZE_MAX;
    // Searched across all files, so at most one write on the whole disk is torn: with pending
    // writes at events 4 and 7 in two files, only 7 is. Truncations are not candidates.
    for (const auto& [name, f] : files)
        for (const PendingChange& change : f.pending)
            if (!change.truncate && (lastWrite == SIZE_MAX || change.event > lastWrite))
                lastWrite = change.event;
    for (const auto& [name, f] : files) {
        std::string text = f.flushed;
        // Example: flushed "AAAA", then pending "BB" at 2 and "CCCC" at 0. inOrderLastTorn gives
        // "CCBB", lastSectorTorn applies the torn write alone and gives "CCAA", and any other mode
        // leaves "AAAA".
        for (const PendingChange& change : f.pending) {
            const bool last = change.event == lastWrite;
            const std::size_t whole = change.truncate ? 0 : change.bytes->size();
            if (unflushed == Unflushed::inOrderLastTorn)
                apply(text, change, last ? whole / 2 : whole);
            else if (unflushed == Unflushed::lastSectorTorn && last)
                apply(text, change, whole / 2);
        }
        // The stream does not create folders, so `out` must already exist; files in it that the
        // replay does not know stay as they are.
        std::ofstream(out / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

} // namespace quillora::testing
