#pragma once

#include <string>

namespace klondike {

struct ProcessResult {
  int exitCode = -1;
  // Standard output and standard error together.
  std::string output;
};

// Runs the game's executable with arguments (each quoted for the shell) and waits for it.
[[nodiscard]] ProcessResult RunGame(const std::string& arguments);

}  // namespace klondike
