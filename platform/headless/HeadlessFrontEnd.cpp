#include "platform/headless/HeadlessFrontEnd.h"

#include <cstdlib>
#include <iostream>

namespace platform {

void HeadlessFrontEnd::WriteLogLine(std::string_view line) {
  if (echo_ == LogEcho::ToStandardError) {
    std::cerr << line << '\n';
  }
}

std::string DefaultDataDirectory() {
  std::string base;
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
