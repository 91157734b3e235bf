#pragma once

#include "data/learning_repository.h"

#include <cstddef>
#include <vector>

namespace quillora {

// The unsynced records cut into batches for upload, each bounded in bytes (the records' JSON) and
// in count, so that one request stays small enough for a slow line and for a proxy's body limit,
// and a cut costs one batch. Enrolments go first: the other records refer to them.
class UploadBatches {
public:
    explicit UploadBatches(UnsyncedRecords records);

    bool done() const { return next_ >= order_.size(); }
    std::size_t remaining() const { return order_.size() - next_; }

    // The next batch, at least one record even when that record alone is above `maxBytes`.
    UnsyncedRecords peek(std::size_t maxBytes, std::size_t maxCount) const;
    // The next `count` records (a batch peeked) have been dealt with.
    void advance(std::size_t count);

private:
    enum class Kind { enrollment, attempt, progress, session };
    struct Entry {
        Kind kind;
        std::size_t index;
        std::size_t bytes;
    };
    std::size_t batchEnd(std::size_t maxBytes, std::size_t maxCount) const;

    UnsyncedRecords records_;
    std::vector<Entry> order_;
    std::size_t next_ = 0;
};

} // namespace quillora
