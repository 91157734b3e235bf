#pragma once

// Writing a small file so that it survives a power cut, the one place where the platforms differ
// in the calls it takes: POSIX open/write/fsync and the folder's own fsync, Windows
// CreateFile/WriteFile/FlushFileBuffers and MoveFileEx with write-through.

#include <string>

namespace quillora {

// Writes `text` to `path` (replacing it) and returns once the bytes are on the disk.
// Throws std::system_error.
void writeDurably(const std::string& path, const std::string& text);

// The whole content of the file at `path`. Throws std::runtime_error when it cannot be read.
std::string readWholeFile(const std::string& path);

// Renames `from` to `to`, replacing `to`, in one step: a reader sees the old file or the new one.
void replaceDurably(const std::string& from, const std::string& to);

// Makes a rename inside `folder` durable. POSIX needs the folder itself flushed; on Windows the
// rename's write-through already did it.
void syncFolder(const std::string& folder);

} // namespace quillora
