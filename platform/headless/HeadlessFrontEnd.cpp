/*
 * Log lines reach standard error only when echo is on, and the default data directory is worked
 * out from the environment.
 */
#include "platform/headless/HeadlessFrontEnd.h"

#include <cstdlib>
#include <iostream>

namespace platform {

HeadlessFrontEnd::HeadlessFrontEnd(std::string dataDirectory, LogEcho echo)
    : dataDirectory_(std::move(dataDirectory)), echo_(echo), standardError_(std::cerr) {}

void HeadlessFrontEnd::WriteLogLine(std::string_view line) {
  if (echo_ == LogEcho::ToStandardError) {
    standardError_.Write(line);
  }
}

std::string DefaultDataDirectory() {
  std::string base;
  // A variable set to nothing counts as unset; with neither variable usable, the path is relative
  // to the working directory.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
    base = dataHome;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    base = ".";
  }
  return base + "/KlondikePatience/Klondike";
}

}  // namespace platform
