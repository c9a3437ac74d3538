/*
 * Runs the game through the shell and collects its output and exit code.
 */
#include "tests/support/ProcessRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace klondike {

ProcessResult RunGame(const std::string& arguments) {
  const std::string command = "'" + std::string(KLONDIKE_EXECUTABLE) + "' " + arguments + " 2>&1";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  // Drained to the end before pclose, which closes the pipe and would cut off a child still
  // writing.
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.output.append(buffer.data(), read);
  }
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace klondike
