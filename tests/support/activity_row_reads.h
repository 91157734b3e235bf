#pragma once

// Counts the attempt and session rows read in full (their JSON column selected) on every SQLite
// connection opened while it lives, on any thread: how a test shows that a path reads a long
// history through the indexes only, so that its cost cannot creep back unnoticed.

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <cstring>

namespace quillora::testing {

class ActivityRowReads {
public:
    ActivityRowReads()
    {
        current().store(this);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
    }
    ~ActivityRowReads()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
        current().store(nullptr);
    }
    ActivityRowReads(const ActivityRowReads&) = delete;
    ActivityRowReads& operator=(const ActivityRowReads&) = delete;

    std::size_t count() const { return rows_.load(); }

private:
    static std::atomic<ActivityRowReads*>& current()
    {
        static std::atomic<ActivityRowReads*> instance{nullptr};
        return instance;
    }

    static int onOpen(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_ROW, &onRow, nullptr);
        return SQLITE_OK;
    }

    static bool isActivityTable(const char* table)
    {
        return std::strcmp(table, "attempts") == 0 || std::strcmp(table, "sessions") == 0;
    }

    static int onRow(unsigned, void*, void* statement, void*)
    {
        auto* st = static_cast<sqlite3_stmt*>(statement);
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const char* table = sqlite3_column_table_name(st, i);
            const char* column = sqlite3_column_origin_name(st, i);
            if (table && column && std::strcmp(column, "json") == 0 && isActivityTable(table)) {
                if (ActivityRowReads* self = current().load())
                    ++self->rows_;
                break;
            }
        }
        return 0;
    }

    std::atomic<std::size_t> rows_{0};
};

} // namespace quillora::testing
