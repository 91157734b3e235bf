#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace quillora {

// A small map from text keys to computed values, shared by threads (the UI thread and image
// decoding threads). It keeps at most `capacity` entries and forgets the oldest inserted first;
// reading an entry does not refresh it. A computation that yields nothing is not remembered, so
// it is tried again next time.
template <typename Value> class MemoCache {
public:
    using Shared = std::shared_ptr<const Value>;

    explicit MemoCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached value of `key`, or the result of `compute()` (an optional<Value>), stored when
    // present. Null when `compute` yields nothing. The computation runs outside the lock so that
    // a long decode does not hold up other threads; when two threads compute the same key, the
    // first stored result is kept and returned to both.
    template <typename Compute> Shared getOrCompute(const std::string& key, Compute compute)
    {
        if (Shared hit = find(key))
            return hit;
        std::optional<Value> computed = compute();
        if (!computed)
            return nullptr;
        auto value = std::make_shared<const Value>(std::move(*computed));

        std::lock_guard lock(mutex_);
        const auto [it, inserted] = entries_.try_emplace(key, value);
        if (!inserted)
            return it->second;
        order_.push_back(&it->first);
        while (entries_.size() > capacity_) {
            entries_.erase(*order_.front());
            order_.pop_front();
        }
        return value;
    }

    Shared find(const std::string& key) const
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : it->second;
    }

    std::size_t size() const
    {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        order_.clear();
        entries_.clear();
    }

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Shared> entries_;
    // Insertion order, pointing at the keys held by `entries_` (stable until erased), so that a
    // large data URI is not stored twice.
    std::deque<const std::string*> order_;
};

} // namespace quillora
