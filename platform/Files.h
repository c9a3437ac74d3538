#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// What reading a whole file found.
struct FileContents {
  enum class Outcome { Read, Missing, Unreadable };
  Outcome outcome = Outcome::Missing;
  std::vector<std::byte> bytes;
  // Why the file could not be read, for `Unreadable`: "cannot be read: Input/output error",
  // "is not a regular file".
  std::string failure;
};

// The bytes of the regular file at `path`. A file larger than `largestSize` bytes, or anything
// but a regular file (a directory, a device, a pipe), is unreadable; no more than
// `largestSize` + 1 bytes are ever read, and opening never waits on a pipe. A dangling link
// counts as missing.
[[nodiscard]] FileContents ReadWholeFile(const std::string& path, std::size_t largestSize);

// How far a replaced file is sure to outlast the program.
enum class Durability {
  // Flushed to disk before the rename: the old file or the new one is whole even after a power
  // loss.
  ThroughPowerLoss,
  // Renamed without waiting for the disk, which may take milliseconds: the old file or the new
  // one is whole after the program is killed or crashes, though a power loss may leave neither.
  ThroughCrash,
};

// Replaces the file at `path` by one holding `bytes`, so that after a crash or (by default) a
// power loss the path names either the old file whole or the new one whole: the bytes go to
// `path` + ".saving", which is flushed to disk and renamed over `path`. Whatever stands at the temporary name, a link
// above all, is removed and never followed. Returns why not, naming the file at fault, when the
// file could not be replaced; the old file is then as it was. The new file is the user's alone.
// A file that already holds exactly `bytes`, and is the user's alone, is left as it is.
[[nodiscard]] std::optional<std::string> ReplaceFile(const std::string& path, std::span<const std::byte> bytes,
                                                     Durability durability = Durability::ThroughPowerLoss);

// Moves a file the game refuses to `path` + ".damaged", over an older one, out of the way of the
// next save: the player or a later version of the game may still get something out of it.
// Returns what became of it, for the log line that tells why it was refused.
[[nodiscard]] std::string KeepAside(const std::string& path);

// Has `listener` hear the path of each file that ReplaceFile has replaced, from now on: a front end
// whose files live in a store of their own (the browser's database) writes the file through then.
// An empty listener hears nothing.
void ListenForReplacedFiles(std::function<void(const std::string& path)> listener);

}  // namespace platform
