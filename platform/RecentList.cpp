/*
 * Adding to a full list drops the oldest entry first, so marks are turned into positions by
 * subtracting the dropped count.
 */
#include "platform/RecentList.h"

#include <algorithm>

namespace platform {

void RecentList::Add(std::string_view entry) {
  if (entries_.size() == capacity_) {
    entries_.pop_front();
    ++dropped_;
  }
  entries_.emplace_back(entry);
}

std::vector<std::string> RecentList::Since(std::size_t mark) const {
  // With 3 dropped, mark 5 skips 2 kept entries; mark 2 is raised to 3 and skips none, where 2 - 3
  // would wrap round.
  const std::size_t firstKept = std::max(mark, dropped_) - dropped_;
  const std::size_t first = std::min(firstKept, entries_.size());
  return {entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end()};
}

}  // namespace platform
