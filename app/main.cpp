#include <iostream>

#include "app/HeadlessRun.h"
#include "app/Options.h"

int main(int argumentCount, char** arguments) {
  const klondike::CommandLine commandLine = klondike::ParseCommandLine(argumentCount, arguments);
  if (commandLine.outcome == klondike::CommandLine::Outcome::ExitNow) {
    (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.message << '\n';
    return commandLine.exitCode;
  }
  const klondike::Options& options = commandLine.options;
  if (options.headless) {
    return klondike::RunHeadless(options, nullptr);
  }
  std::cerr << "klondike: the window is not available in this build yet; run with --headless\n";
  return 2;
}
