/*
 * Wraps SQLite's C calls so that every failure they check for leaves as an Error and each handle
 * has one owner. A Connection opens the file and hands its raw handle to the Statements it
 * prepares, which bind, step and read columns on it. A Transaction works through Connection::exec
 * alone and asks SQLite itself whether it is nested, so plain SQL and nested guards mix freely.
 * Column readers are only meaningful after step() has returned true, and a statement must be reset
 * before it is bound and run again.
 */
#include "data/sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace quillora::sqlite {
namespace {

// Must come straight after the failing call: SQLite keeps only the latest error per connection,
// and another call on the handle could replace it. The context names the operation, giving
// messages such as "step: UNIQUE constraint failed: ...".
[[noreturn]] void fail(sqlite3* db, int code, const std::string& context)
{
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // When the connection records no error (extended is 0), the code the failing call returned is
    // used instead, so an Error built here does not carry "OK".
    throw Error(extended ? extended : code, context + ": " + (message ? message : sqlite3_errstr(code)));
}

} // namespace

Error::Error(int extendedCode, const std::string& message)
    : std::runtime_error(message), extendedCode_(extendedCode)
{
}

bool Error::isDamage() const
{
    // Compares the low byte, so extended variants count as well: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xFF is 11, which is SQLITE_CORRUPT.
    return primaryCode() == SQLITE_CORRUPT || primaryCode() == SQLITE_NOTADB;
}

Connection::Connection(const std::string& path, Mode mode) : path_(path)
{
    // The | binds tighter than the ?:, so the create flag goes with read-write only.
    const int access = mode == Mode::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // NOMUTEX drops SQLite's own lock on the connection: a Connection and its statements must not
    // be used by two threads at the same time.
    const int rc = sqlite3_open_v2(path.c_str(), &db_, access | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle owns the
        // message. Code and text are therefore copied out before the close below.
        const int extended = db_ ? sqlite3_extended_errcode(db_) : rc;
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // The destructor does not run for an object whose constructor throws, so the handle has to
        // be released here. Closing a null handle does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(extended, "open " + path + ": " + message);
    }
    // From here on, result codes returned by calls on this handle are the extended ones, which is
    // what Error stores.
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection()
{
    close();
}

// The source is left with a null handle, so its destructor closes nothing. Statements already
// prepared stay valid, as they hold the raw handle, but a Transaction refers to the Connection
// object itself, which must therefore stay in place while one is open.
Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_))
{
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    // Without this test a self-move would close the connection and then take over its own null
    // handle.
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

// May be called repeatedly: the handle is cleared after the first call, and the destructor then
// finds nothing to do.
void Connection::close() noexcept
{
    if (db_) {
        // Statements are always finalised by their owners first; close_v2 defers anyway.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Runs several statements separated by semicolons, in order, and discards any rows. It stops at
// the first failure; what ran before it stays in effect unless a surrounding transaction is rolled
// back.
void Connection::exec(std::string_view sql)
{
    // sqlite3_exec needs text ending in a NUL, which a string_view does not promise.
    std::string owned(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, owned.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied before being handed back to
        // sqlite3_free.
        std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw Error(sqlite3_extended_errcode(db_), text);
    }
}

Statement Connection::prepare(std::string_view sql)
{
    return Statement(db_, sql);
}

std::optional<std::int64_t> Connection::queryInt(std::string_view sql)
{
    Statement st = prepare(sql);
    // A row whose first column is NULL also gives nullopt: SELECT MAX(x) on an empty table returns
    // one such row. The order matters, since a column may only be read once step() has produced a
    // row.
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.integer(0);
}

// Counts the rows touched by the latest completed INSERT, UPDATE or DELETE. A SELECT does not set
// it back to 0, so read it directly after the write in question.
int Connection::changes() const
{
    return sqlite3_changes(db_);
}

int Connection::maxVariables() const
{
    // A negative new value leaves the limit unchanged and only returns the current one. A long IN
    // list has to be split so that its placeholders and the statement's other parameters fit
    // within it together.
    return sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db)
{
    // The length is passed because the view may lack a closing NUL. Only the first statement in
    // the text is compiled; the tail is ignored, so scripts belong in Connection::exec.
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, "prepare");
}

Statement::~Statement()
{
    // Does nothing on a null pointer, which is what a moved-from Statement holds.
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr))
{
}

// Returns the statement so that binds can be chained. Binding after a step without reset() in
// between is refused by SQLite and throws, as does a position the statement does not have.
Statement& Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may die before step().
    // A view whose data pointer is null binds NULL rather than an empty text.
    const int rc =
        sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        fail(db_, rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value)
{
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK)
        fail(db_, rc, "bind");
    return *this;
}

Statement& Statement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK)
        fail(db_, rc, "bind");
    return *this;
}

// Keeps absent and empty apart: nullopt is stored as NULL, an empty string as ''.
Statement& Statement::bind(int index, const std::optional<std::string>& value)
{
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

// Fills consecutive positions: three values from firstIndex 2 take positions 2, 3 and 4, so the
// next free one is firstIndex + values.size(). An empty list binds nothing.
Statement& Statement::bindAll(int firstIndex, const std::vector<std::string>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(firstIndex + static_cast<int>(i), std::string_view(values[i]));
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Passing conditions such as SQLITE_BUSY arrive here too and throw; callers tell them apart by
    // the Error's code. As fail() never returns, no value is needed after it.
    fail(db_, rc, "step");
}

// Steps to the end, dropping any rows, because a write outside a transaction is committed only
// once its statement has completed.
void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // The result is ignored because sqlite3_reset merely repeats the error of the last step, which
    // step() has already thrown.
    sqlite3_reset(stmt_);
    // A reset alone keeps the old values. Clearing them means every parameter must be bound again
    // for the next run; one left out reads as NULL.
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const
{
    // The text is fetched before its size: the first call may convert the value to UTF-8, and the
    // byte count must describe that converted form. Using the count also preserves embedded NULs.
    // The copy is needed because SQLite's buffer does not outlive the next step.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const
{
    // Tested before text() reads the column, since the reported type is undefined once a value has
    // been converted.
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

// NULL reads as 0, so call isNull() first where the two differ. Text is converted from its leading
// digits: '12abc' gives 12.
std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

// Matches the exact case and returns the first of several equal names. A result column has a
// dependable name only if the query gives it one with AS. Test for -1 before passing the index to
// a column reader.
int Statement::columnIndex(std::string_view name) const
{
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i)
        if (name == sqlite3_column_name(stmt_, i))
            return i;
    return -1;
}

// Autocommit is off exactly while a transaction is open, including one begun through plain exec().
// Nested guards must end in reverse order of creation, which scoped locals do by themselves.
Transaction::Transaction(Connection& db, Kind kind) : db_(db), nested_(sqlite3_get_autocommit(db.handle()) == 0)
{
    // Every level uses the same savepoint name: SQLite resolves it to the most recent one, so
    // deeper nesting works. The requested kind has no effect here, as the outer transaction has
    // already fixed it.
    if (nested_)
        db_.exec("SAVEPOINT nested");
    else
        db_.exec(kind == Kind::exclusive   ? "BEGIN EXCLUSIVE"
                 : kind == Kind::immediate ? "BEGIN IMMEDIATE"
                                           : "BEGIN");
}

Transaction::~Transaction()
{
    // Errors are swallowed below because an exception leaving a destructor would end the program,
    // above all while another one is unwinding the stack.
    if (!done_) {
        try {
            // A savepoint is undone, then released, so that the outer transaction goes on without it.
            db_.exec(nested_ ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK");
        } catch (const Error&) {
            // Nothing sensible to do: SQLite already rolled back when the failure was fatal.
        }
    }
}

void Transaction::commit()
{
    // Releasing a savepoint only merges its writes into the outer transaction; they become
    // permanent when that one commits.
    db_.exec(nested_ ? "RELEASE nested" : "COMMIT");
    // Set only after the statement has succeeded: if COMMIT throws, for instance because the
    // database is busy, the destructor still rolls back.
    done_ = true;
}

std::string placeholders(std::size_t count)
{
    std::string out;
    // Each item needs at most three characters: a count of 3 gives "?, ?, ?", 7 characters within
    // the 9 reserved. A count of 0 gives an empty string, and SQLite accepts IN () as a list that
    // matches nothing.
    out.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            out += ", ";
        out += '?';
    }
    return out;
}

} // namespace quillora::sqlite
