#pragma once

// A small RAII layer over the SQLite C API: one connection, prepared statements with typed
// binding, a transaction guard, and an error type that keeps SQLite's extended result code so
// that callers can tell damage (corrupt, not a database) from passing conditions (busy, locked).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quillora::sqlite {

class Error : public std::runtime_error {
public:
    Error(int extendedCode, const std::string& message);
    int extendedCode() const { return extendedCode_; }
    int primaryCode() const { return extendedCode_ & 0xFF; }
    // The file itself is damaged or is not a database: replacing it is the only way forward.
    bool isDamage() const;

private:
    int extendedCode_;
};

class Statement;

class Connection {
public:
    enum class Mode { readWriteCreate, readOnly };
    // Opens the file: read-write, creating it if needed, or read-only, never creating it. Throws
    // Error.
    explicit Connection(const std::string& path, Mode mode = Mode::readWriteCreate);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;

    void exec(std::string_view sql);
    Statement prepare(std::string_view sql);
    // The integer in the first column of the first row, or nullopt when there is no row.
    std::optional<std::int64_t> queryInt(std::string_view sql);
    int changes() const;
    void close() noexcept;
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    // Host parameters one statement may carry.
    int maxVariables() const;

private:
    sqlite3* db_ = nullptr;
    std::string path_;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    // Binding: positions start at 1.
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, bool value) { return bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    Statement& bindNull(int index);
    Statement& bind(int index, const std::optional<std::string>& value);

    // Binds each element of `values` from `firstIndex` on.
    Statement& bindAll(int firstIndex, const std::vector<std::string>& values);

    // Advances to the next row; false when done. Throws Error.
    bool step();
    // Runs a statement that returns no row.
    void run();
    void reset();

    bool isNull(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    std::int64_t integer(int column) const;
    // Index of a named result column, or -1.
    int columnIndex(std::string_view name) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Begins a transaction; rolls it back on destruction unless commit() was called. Inside a
// transaction already open it becomes a savepoint, so that a write made of several smaller writes
// (each with its own transaction) can be all-or-nothing: an inner rollback undoes only its part,
// and the outer rollback undoes everything.
class Transaction {
public:
    enum class Kind { deferred, immediate, exclusive };
    explicit Transaction(Connection& db, Kind kind = Kind::immediate);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& db_;
    bool nested_ = false;
    bool done_ = false;
};

// "?, ?, ?" with `count` placeholders, for IN lists.
std::string placeholders(std::size_t count);

} // namespace quillora::sqlite
