#include "platform/Log.h"

namespace platform {

void Log::Write(std::string_view line) {
  lines_.emplace_back(line);
  if (sink_) {
    sink_(line);
  }
}

}  // namespace platform
