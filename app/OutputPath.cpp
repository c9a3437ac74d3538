/*
 * Predicts whether a file can be written at a path: an existing file is asked for write
 * permission, and for a new one the directory is checked instead. Each answer is a reason, or an
 * empty text when nothing stands in the way.
 */
#include "app/OutputPath.h"

#include <unistd.h>

#include <filesystem>

namespace klondike {
namespace {

bool MayWrite(const std::filesystem::path& path) { return access(path.c_str(), W_OK) == 0; }

std::string WhyDirectoryCannotTakeFile(const std::filesystem::path& directory) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(directory, error);
  if (!std::filesystem::exists(status)) {
    return "the directory " + directory.string() + " does not exist";
  }
  if (!std::filesystem::is_directory(status)) {
    return directory.string() + " is not a directory";
  }
  if (!MayWrite(directory)) {
    return "cannot make a file in " + directory.string();
  }
  return {};
}

}  // namespace

std::string WhyFileCannotBeWritten(const std::string& path) {
  if (path.empty()) {
    return "no file name given";
  }
  const std::filesystem::path file(path);
  // The overload with an error code reports trouble through the status instead of throwing.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::is_directory(status)) {
    return path + " is a directory";
  }
  if (std::filesystem::exists(status)) {
    return MayWrite(file) ? std::string{} : "cannot write " + path;
  }
  const std::filesystem::path directory = file.parent_path();
  // A bare name such as 'out.json' has an empty parent path, which means the working directory.
  return WhyDirectoryCannotTakeFile(directory.empty() ? std::filesystem::path(".") : directory);
}

}  // namespace klondike
