/*
 * Maps a failure to a string-table key by rethrowing it and matching its type: SQLite errors by
 * primary result code, system errors by errno value, the rest to the general key. The handlers run
 * from specific to general, so the order of the catch clauses matters.
 */
#include "app/failure_text.h"

#include "data/sqlite.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>

namespace quillora {

namespace {

std::string_view keyForErrno(int error)
{
    switch (error) {
    case ENOSPC:
        return "error.startupDiskFull";
    case EACCES:
    case EPERM:
    case EROFS:
        return "error.startupAccess";
    default:
        return "error.startup";
    }
}

} // namespace

std::string_view startupFailureKey(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const sqlite::Error& e) {
        switch (e.primaryCode()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "error.startupBusy";
        case SQLITE_FULL:
            return "error.startupDiskFull";
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
            return "error.startupAccess";
        default:
            return "error.startup";
        }
    } catch (const std::system_error& e) {
        // The same number can mean something else in another category, so only these two are read
        // as errno values.
        return e.code().category() == std::generic_category() || e.code().category() == std::system_category()
                   ? keyForErrno(e.code().value())
                   : "error.startup";
    } catch (...) {
        return "error.startup";
    }
}

} // namespace quillora
