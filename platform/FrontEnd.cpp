/*
 * Finds the running program's directory through Linux's /proc/self/exe link, or takes the current
 * directory when that link cannot be read.
 */
#include "platform/FrontEnd.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string FrontEnd::ApplicationDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.has_parent_path()) {
    return std::filesystem::current_path(error).string();
  }
  return program.parent_path().string();
}

}  // namespace platform
