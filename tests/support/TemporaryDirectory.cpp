/*
 * Makes a directory with mkdtemp, which writes the unique name into the pattern; on failure the
 * path stays empty and nothing is removed.
 */
#include "tests/support/TemporaryDirectory.h"

#include <cstdlib>

namespace klondike {

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "klondike-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
  }
}

TemporaryDirectory::~TemporaryDirectory() {
  if (!path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
}

}  // namespace klondike
