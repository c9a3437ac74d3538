#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The platform log: plain lines at one level, kept for the state dump and passed on to the
// front end (which writes them to standard error).
class Log {
 public:
  void Write(std::string_view line);
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  void SetSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<std::string> lines_;
  std::function<void(std::string_view)> sink_;
};

}  // namespace platform
