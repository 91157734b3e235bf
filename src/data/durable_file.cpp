/*
 * Writes files so that their content and their names both reach the disk, with one set of
 * primitives for Windows and one for POSIX. A replacement runs in a fixed order: create the
 * folders, write and flush a temporary copy, rename it over the target, then flush the folder.
 * Flushing before the rename matters, since otherwise a power cut could leave the final name on
 * unwritten content. Each step that succeeds is reported to an optional observer, held in one
 * atomic pointer shared by all threads.
 */
#include "data/durable_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quillora {
namespace fs = std::filesystem;

namespace {

// Not owned: whoever installs an observer must keep it alive until it is removed and no write is
// still using it.
std::atomic<DurableWriteObserver*> currentObserver{nullptr};

// The observer, if a test installed one.
DurableWriteObserver* observer()
{
    return currentObserver.load(std::memory_order_acquire);
}

} // namespace

DurableWriteObserver* setDurableWriteObserver(DurableWriteObserver* replacement)
{
    return currentObserver.exchange(replacement, std::memory_order_acq_rel);
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

#ifdef _WIN32

namespace {

[[noreturn]] void throwLastError(const std::string& what)
{
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

std::wstring wide(const std::string& utf8)
{
    // The char8_t cast makes the path constructor read the bytes as UTF-8; a plain char pointer
    // would be read in the system's code page and garble accented names.
    return std::filesystem::path(reinterpret_cast<const char8_t*>(utf8.c_str())).wstring();
}

} // namespace

void writeDurably(const std::string& path, std::string_view text)
{
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throwLastError("cannot create " + path);
    if (auto* o = observer())
        o->truncated(path);
    std::size_t written = 0;
    while (written < text.size()) {
        // WriteFile takes a 32-bit length, so each call is capped at 1 GiB (1 << 30); a text of
        // 2.5 GiB goes out in at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - written, 1u << 30));
        DWORD n = 0;
        if (!::WriteFile(file, text.data() + written, chunk, &n, nullptr)) {
            // CloseHandle may change the last error, which throwLastError reads, so the code of
            // the failed write is kept across it.
            const DWORD error = ::GetLastError();
            ::CloseHandle(file);
            ::SetLastError(error);
            throwLastError("cannot write " + path);
        }
        if (auto* o = observer())
            o->wrote(path, written, text.substr(written, n));
        written += n;
    }
    if (!::FlushFileBuffers(file)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        ::SetLastError(error);
        throwLastError("cannot sync " + path);
    }
    ::CloseHandle(file);
    if (auto* o = observer())
        o->synced(path);
}

void replaceDurably(const std::string& from, const std::string& to)
{
    if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throwLastError("cannot replace " + to);
    if (auto* o = observer())
        o->renamed(from, to);
}

// The rename's write-through already put the folder's names on the disk.
void syncFolder(const std::string& folder)
{
    if (auto* o = observer())
        o->folderSynced(folder);
}

#else

namespace {

[[noreturn]] void throwErrno(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

void writeDurably(const std::string& path, std::string_view text)
{
    // A newly created file is readable and writable by its owner only; an existing one is emptied
    // and keeps its mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throwErrno("cannot create " + path);
    if (auto* o = observer())
        o->truncated(path);
    std::size_t written = 0;
    while (written < text.size()) {
        // write may accept fewer bytes than asked: if 6 of 10 are taken, the next round starts at
        // offset 6 with 4 left. An interrupted call that wrote nothing is simply retried.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // close may overwrite errno, which throwErrno reads for the exception.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            throwErrno("cannot write " + path);
        }
        if (auto* o = observer())
            o->wrote(path, written, text.substr(written, static_cast<std::size_t>(n)));
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        throwErrno("cannot sync " + path);
    }
    if (::close(fd) != 0)
        throwErrno("cannot close " + path);
    if (auto* o = observer())
        o->synced(path);
}

void replaceDurably(const std::string& from, const std::string& to)
{
    // Swaps the name in one step but does not flush it; the new name is certain to survive a power
    // cut only after syncFolder on the folder.
    fs::rename(from, to);
    if (auto* o = observer())
        o->renamed(from, to);
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throwErrno("cannot open folder " + folder);
    const int rc = ::fsync(fd);
    const int saved = errno;
    ::close(fd);
    if (rc != 0) {
        errno = saved;
        throwErrno("cannot sync folder " + folder);
    }
    if (auto* o = observer())
        o->folderSynced(folder);
}

#endif

namespace {

std::string parentFolderOf(const fs::path& path)
{
    // A bare name such as "a.txt" has an empty parent path, which cannot be opened for flushing,
    // so the current folder is named instead.
    return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

} // namespace

void createFoldersDurably(const std::string& folder)
{
    fs::path path = fs::path(folder).lexically_normal();
    if (path.filename().empty() && path.has_parent_path())
        path = path.parent_path(); // "a/b/" names "a/b"
    std::vector<fs::path> missing;
    // Climbs from the innermost folder to the first one that exists. If only "a" exists, "a/b/c"
    // collects "a/b/c" and then "a/b"; the loop below creates them in reverse, flushing "a" after
    // the first and "a/b" after the second.
    for (fs::path p = path; !p.empty() && !fs::exists(p); p = p.parent_path()) {
        missing.push_back(p);
        // A root is its own parent, so without this stop a missing root would loop forever.
        if (p == p.parent_path())
            break;
    }
    // Outermost first; a new folder's name is durable once its parent is flushed.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it))
            continue; // made meanwhile by someone else, who flushes it
        if (auto* o = observer())
            o->folderCreated(it->string());
        syncFolder(parentFolderOf(*it));
    }
}

void replaceFileDurably(const std::string& path, std::string_view text)
{
    const std::string folder = parentFolderOf(fs::path(path));
    createFoldersDurably(folder);
    // The copy sits beside the target because a rename cannot replace a file across file systems.
    const std::string tmp = path + ".tmp";
    try {
        writeDurably(tmp, text);
        replaceDurably(tmp, path);
    } catch (...) {
        // A half-written copy (a full disk) is of no use to anyone; the old file stays.
        std::error_code ignored;
        fs::remove(tmp, ignored);
        throw;
    }
    // Outside the try because the temporary file is already gone by now. If this flush throws, the
    // new content is in place under its name but may not yet survive a power cut.
    syncFolder(folder);
}

} // namespace quillora
