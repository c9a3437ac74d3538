#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace platform::sdl {

// Values made on demand and kept while they are in use: each drawn frame is one round, and a
// value not asked for during the last `keptRounds` rounds is dropped.
template <class Key, class Value>
class RecentlyUsedCache {
 public:
  explicit RecentlyUsedCache(std::int64_t keptRounds) : keptRounds_(keptRounds) {}

  // The value for `key`, made by `make()` when there is none.
  template <class Make>
  Value& FindOrMake(const Key& key, Make&& make) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      found = entries_.emplace(key, Entry{make(), round_}).first;
    }
    found->second.lastUsed = round_;
    return found->second.value;
  }

  // Ends a round and drops what has not been used for a while.
  void EndRound() {
    ++round_;
    std::erase_if(entries_, [this](const auto& entry) { return round_ - entry.second.lastUsed > keptRounds_; });
  }

  // Drops everything not asked for during the round under way.
  void KeepOnlyThisRound() {
    std::erase_if(entries_, [this](const auto& entry) { return entry.second.lastUsed != round_; });
  }

  void Clear() { entries_.clear(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Value value;
    std::int64_t lastUsed = 0;
  };

  std::int64_t keptRounds_;
  std::int64_t round_ = 0;
  std::map<Key, Entry> entries_;
};

}  // namespace platform::sdl
