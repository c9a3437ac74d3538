#pragma once

#include <cassert>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The latest entries of a record that would otherwise grow for the whole run (the log, the
// clips played, the addresses opened): beyond its capacity the oldest entry goes, and is counted.
class RecentList {
 public:
  explicit RecentList(std::size_t capacity) : capacity_(capacity) { assert(capacity > 0); }

  void Add(std::string_view entry);
  // The kept entries, oldest first.
  [[nodiscard]] const std::deque<std::string>& entries() const { return entries_; }
  // How many of the oldest entries were dropped to stay within the capacity.
  [[nodiscard]] std::size_t dropped() const { return dropped_; }
  // How many entries were ever added: a mark that stays valid while old entries go.
  [[nodiscard]] std::size_t added() const { return dropped_ + entries_.size(); }
  // The entries added after a mark from added() that are still kept.
  [[nodiscard]] std::vector<std::string> Since(std::size_t mark) const;

 private:
  std::size_t capacity_;
  std::deque<std::string> entries_;
  std::size_t dropped_ = 0;
};

}  // namespace platform
