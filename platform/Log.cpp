/*
 * Keeps each line in the bounded list first, then passes it to the sink if one is set.
 */
#include "platform/Log.h"

namespace platform {

void Log::Write(std::string_view line) {
  lines_.Add(line);
  if (sink_) {
    sink_(line);
  }
}

}  // namespace platform
