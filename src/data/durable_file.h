#pragma once

// Writing a small file so that it survives a power cut, the one place where the platforms differ
// in the calls it takes: POSIX open/write/fsync and the folder's own fsync, Windows
// CreateFile/WriteFile/FlushFileBuffers and MoveFileEx with write-through.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillora {

// Writes `text` to `path` (replacing it) and returns once the bytes are on the disk.
// Throws std::system_error.
void writeDurably(const std::string& path, std::string_view text);

// The whole content of the file at `path`. Throws std::runtime_error when it cannot be read.
std::string readWholeFile(const std::string& path);

// Renames `from` to `to`, replacing `to`, in one step: a reader sees the old file or the new one.
void replaceDurably(const std::string& from, const std::string& to);

// Makes a rename inside `folder` durable. POSIX needs the folder itself flushed; on Windows the
// rename's write-through already did it.
void syncFolder(const std::string& folder);

// Creates `folder` and its missing ancestors so that they survive a power cut: each new folder's
// parent is flushed, or a file written durably inside a new folder could vanish with it.
void createFoldersDurably(const std::string& folder);

// The whole replacement: writes `path` + ".tmp", flushes it, renames it over `path` and flushes
// the folder (created durably if missing); a failed write removes its copy. After a power cut at
// any moment `path` holds the old content or the new, never a mix or an empty file; once this
// returns, the new content stays.
void replaceFileDurably(const std::string& path, std::string_view text);

// Tells a test what the durable writes do to the disk, step by step, once each step has
// succeeded, so that it can rebuild what a power cut after any step would leave. Not used by the
// application; one pointer test per step when unset.
class DurableWriteObserver {
public:
    virtual ~DurableWriteObserver() = default;
    // `path` was opened for writing and emptied (created when it did not exist).
    virtual void truncated(const std::string& path) = 0;
    virtual void wrote(const std::string& path, std::uint64_t offset, std::string_view bytes) = 0;
    // The content of `path` is on the disk.
    virtual void synced(const std::string& path) = 0;
    virtual void renamed(const std::string& from, const std::string& to) = 0;
    virtual void folderCreated(const std::string& folder) = 0;
    // The names in `folder` (created, renamed) are on the disk.
    virtual void folderSynced(const std::string& folder) = 0;
};

// Installs `observer` (null to remove it); returns the one it replaces.
DurableWriteObserver* setDurableWriteObserver(DurableWriteObserver* observer);

} // namespace quillora
