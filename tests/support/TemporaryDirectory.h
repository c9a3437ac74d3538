#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace klondike {

// A new empty directory of the test's own under the system's temporary directory, removed with
// everything in it when it goes. Tests run in parallel processes, so each makes its own.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // The path of a file in the directory.
  [[nodiscard]] std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace klondike
