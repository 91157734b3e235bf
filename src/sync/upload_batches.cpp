/*
 * Lines up four lists of unsynced records in one sending order and hands them out in bounded
 * batches. The constructor fixes the order and measures each record once. peek() copies records
 * from the cursor next_ onwards without moving it, and advance() moves it once they are dealt
 * with, so a batch whose upload failed can be peeked again, with smaller limits if need be.
 */
#include "sync/upload_batches.h"

#include <algorithm>

namespace quillora {
namespace {

template <typename Record> std::size_t jsonBytes(const Record& record)
{
    return record.toJson().dump().size() + 1; // the comma between array members
}

} // namespace

UploadBatches::UploadBatches(UnsyncedRecords records) : records_(std::move(records))
{
    // Entries hold indexes into records_, so its lists must stay unchanged from here on.
    order_.reserve(records_.total());
    for (std::size_t i = 0; i < records_.enrollments.size(); ++i)
        order_.push_back({Kind::enrollment, i, jsonBytes(records_.enrollments[i])});
    for (std::size_t i = 0; i < records_.attempts.size(); ++i)
        order_.push_back({Kind::attempt, i, jsonBytes(records_.attempts[i])});
    for (std::size_t i = 0; i < records_.progress.size(); ++i)
        order_.push_back({Kind::progress, i, jsonBytes(records_.progress[i])});
    for (std::size_t i = 0; i < records_.sessions.size(); ++i)
        order_.push_back({Kind::session, i, jsonBytes(records_.sessions[i])});
}

std::size_t UploadBatches::batchEnd(std::size_t maxBytes, std::size_t maxCount) const
{
    std::size_t end = next_;
    std::size_t bytes = 0;
    // A maxCount of 0 counts as 1, so that a batch still makes progress.
    while (end < order_.size() && end - next_ < std::max<std::size_t>(maxCount, 1)) {
        // With sizes 40, 70, 30 and maxBytes 100, the first batch stops at 40 since 110 is too
        // much; the next takes 70 and 30, exactly 100.
        if (end > next_ && bytes + order_[end].bytes > maxBytes)
            break;
        bytes += order_[end].bytes;
        ++end;
    }
    return end;
}

UnsyncedRecords UploadBatches::peek(std::size_t maxBytes, std::size_t maxCount) const
{
    UnsyncedRecords batch;
    const std::size_t end = batchEnd(maxBytes, maxCount);
    for (std::size_t i = next_; i < end; ++i) {
        const Entry& e = order_[i];
        switch (e.kind) {
        case Kind::enrollment:
            batch.enrollments.push_back(records_.enrollments[e.index]);
            break;
        case Kind::attempt:
            batch.attempts.push_back(records_.attempts[e.index]);
            break;
        case Kind::progress:
            batch.progress.push_back(records_.progress[e.index]);
            break;
        case Kind::session:
            batch.sessions.push_back(records_.sessions[e.index]);
            break;
        }
    }
    return batch;
}

void UploadBatches::advance(std::size_t count)
{
    // Stopping at the end keeps remaining() from wrapping below zero.
    next_ = std::min(order_.size(), next_ + count);
}

} // namespace quillora
