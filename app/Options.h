#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace klondike {

// What the command line asks for.
struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;
  double frameLength = 1.0 / 60.0;
  std::optional<std::string> scriptPath;
  std::optional<std::string> dumpPath;
  std::optional<std::string> dataDirectory;
  std::optional<std::uint64_t> seed;
  std::optional<std::vector<std::string>> deck;
  bool mouse = false;
  std::string adverts = "ready";
  std::optional<std::string> screenshotPath;
  bool verbose = false;
  // `--resume`: resume the saved game even in a run with a fixed deal, seed or script.
  bool resume = false;
  // `--solve`: print the solver's answer for the deal and exit.
  bool solve = false;
  int drawMode = 1;
  double solveSeconds = 2.0;
  std::optional<std::string> solutionScriptPath;
};

struct CommandLine {
  enum class Outcome { Run, ExitNow };
  Outcome outcome = Outcome::Run;
  int exitCode = 0;
  // For ExitNow: the text to print (help and version on standard output, errors on standard error).
  std::string message;
  Options options;
};

// Unknown options and bad values give ExitNow with exit code 2 and a message naming the option.
[[nodiscard]] CommandLine ParseCommandLine(int argumentCount, const char* const* arguments);

}  // namespace klondike
