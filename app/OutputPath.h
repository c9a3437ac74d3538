#pragma once

#include <string>

namespace klondike {

// What would stop a file from being written at `path` later in the run (a directory in its
// place, a directory for it that is missing or closed to us), or nothing. It only looks: the
// file is not made, so a run refused later leaves nothing behind.
[[nodiscard]] std::string WhyFileCannotBeWritten(const std::string& path);

}  // namespace klondike
