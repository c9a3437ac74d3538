#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/RecentList.h"

namespace platform {

// The platform log: plain lines at one level, the latest kept for the state dump and every one
// passed on to the front end (which writes them to standard error).
class Log {
 public:
  static constexpr std::size_t kKeptLines = 1000;

  void Write(std::string_view line);
  [[nodiscard]] const RecentList& lines() const { return lines_; }
  void SetSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

 private:
  RecentList lines_{kKeptLines};
  std::function<void(std::string_view)> sink_;
};

}  // namespace platform
