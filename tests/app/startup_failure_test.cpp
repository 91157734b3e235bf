/*
 * Checks which message key a startup failure is turned into for the learner. A table pairs
 * exceptions with expected keys and one loop passes them to startupFailureKey, so a new cause
 * needs only a new row. Causes with no specific message, such as a write error or a broken seed
 * file, must fall back to error.startup.
 */
#include "app/failure_text.h"
#include "data/sqlite.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quillora {
namespace {

TEST(StartupFailure, TheLearnerIsToldTheCauseTheyCanActOn)
{
    // Extended SQLite codes carry the primary code in their low byte: SQLITE_LOCKED_SHAREDCACHE is
    // 262, and 262 & 0xFF is 6, SQLITE_LOCKED. The last row holds an int, so the lookup cannot
    // count on std::exception.
    const struct {
        std::exception_ptr failure;
        std::string_view key;
    } cases[] = {
        {std::make_exception_ptr(sqlite::Error(SQLITE_BUSY, "database is locked")), "error.startupBusy"},
        {std::make_exception_ptr(sqlite::Error(SQLITE_LOCKED_SHAREDCACHE, "locked")), "error.startupBusy"},
        {std::make_exception_ptr(sqlite::Error(SQLITE_FULL, "database or disk is full")), "error.startupDiskFull"},
        {std::make_exception_ptr(sqlite::Error(SQLITE_CANTOPEN, "unable to open database file")), "error.startupAccess"},
        {std::make_exception_ptr(sqlite::Error(SQLITE_READONLY_DIRECTORY, "readonly")), "error.startupAccess"},
        {std::make_exception_ptr(sqlite::Error(SQLITE_IOERR_WRITE, "disk I/O error")), "error.startup"},
        {std::make_exception_ptr(std::filesystem::filesystem_error(
             "create_directories", std::error_code(ENOSPC, std::generic_category()))),
         "error.startupDiskFull"},
        {std::make_exception_ptr(std::system_error(EACCES, std::generic_category(), "open")), "error.startupAccess"},
        {std::make_exception_ptr(std::runtime_error("assets/seed/courses.json: unexpected end")), "error.startup"},
        {std::make_exception_ptr(42), "error.startup"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startupFailureKey(c.failure), c.key);
}

} // namespace
} // namespace quillora
