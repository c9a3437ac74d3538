#include "platform/Files.h"

#if !__has_include(<unistd.h>)
#error "platform/Files.cpp reads and replaces files the POSIX way; a system without POSIX needs a file of its own"
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace platform {
namespace {

// O_EXCL alone already refuses a link at the name; O_NOFOLLOW says so once more where it exists.
#ifdef O_NOFOLLOW
constexpr int kNoFollow = O_NOFOLLOW;
#else
constexpr int kNoFollow = 0;
#endif

// What failed and the system's reason for it.
std::string SystemFailure(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string Failure(const std::string& path, const std::string& what) { return path + " " + SystemFailure(what); }

// An open file descriptor, closed when it goes unless it was closed, and checked, before.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      CloseQuietly();
      descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
  }
  ~Descriptor() { CloseQuietly(); }

  [[nodiscard]] bool IsOpen() const { return descriptor_ >= 0; }
  [[nodiscard]] int get() const { return descriptor_; }
  // A write-back error can first show at the close, so its result counts.
  [[nodiscard]] bool Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

 private:
  void CloseQuietly() {
    if (IsOpen()) {
      ::close(descriptor_);
    }
  }

  int descriptor_;
};

FileContents Unreadable(std::string failure) {
  FileContents contents;
  contents.outcome = FileContents::Outcome::Unreadable;
  contents.failure = std::move(failure);
  return contents;
}

Descriptor OpenForReading(const std::string& path) {
  return Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
}

// Reads until `buffer` is full or the file ends; the number of bytes read, or -1.
ssize_t ReadFully(int descriptor, std::span<std::byte> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count = ::read(descriptor, buffer.data() + done, buffer.size() - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return -1;
    }
    if (count == 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  return static_cast<ssize_t>(done);
}

bool WriteFully(int descriptor, std::span<const std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  return true;
}

Descriptor CreateExclusively(const std::string& path) {
  return Descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kNoFollow | O_CLOEXEC, S_IRUSR | S_IWUSR));
}

// A temporary file of a save that never finished, or a link planted there, is removed (unlink
// removes a link itself, never what it points to) and the name is taken afresh; if something
// takes the name again in between, the save gives up rather than use it.
std::optional<std::string> CreateTemporary(const std::string& temporary, Descriptor& file) {
  file = CreateExclusively(temporary);
  if (!file.IsOpen() && errno == EEXIST) {
    if (::unlink(temporary.c_str()) != 0) {
      return Failure(temporary, "stands in the way and cannot be removed");
    }
    file = CreateExclusively(temporary);
  }
  if (!file.IsOpen()) {
    return Failure(temporary, "cannot be created");
  }
  return std::nullopt;
}

std::optional<std::string> WriteToDisk(const std::string& temporary, Descriptor& file,
                                       std::span<const std::byte> bytes, Durability durability) {
  if (!WriteFully(file.get(), bytes)) {
    return Failure(temporary, "cannot be written");
  }
  if (durability == Durability::ThroughPowerLoss && ::fsync(file.get()) != 0) {
    return Failure(temporary, "cannot be flushed to disk");
  }
  if (!file.Close()) {
    return Failure(temporary, "cannot be closed");
  }
  return std::nullopt;
}

// The rename itself reaches the disk only with its directory. Failing that, the old file or the
// new one stands at the path all the same, so this is done as well as the system allows.
void FlushDirectoryOf(const std::string& path) {
  std::string directory = std::filesystem::path(path).parent_path().string();
  if (directory.empty()) {
    directory = ".";
  }
  Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.IsOpen()) {
    ::fsync(folder.get());
  }
}

// The file at `path` is already the one a replacement would make: a regular file of the user's
// alone that holds exactly `bytes`. Replacing it would change nothing and cost a flush to disk.
bool HoldsExactly(const std::string& path, std::span<const std::byte> bytes) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | kNoFollow));
  struct stat status {};
  if (!file.IsOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 ||
      static_cast<std::uint64_t>(status.st_size) != bytes.size()) {
    return false;
  }
  std::vector<std::byte> held(bytes.size() + 1);
  return ReadFully(file.get(), held) == static_cast<ssize_t>(bytes.size()) &&
         std::equal(bytes.begin(), bytes.end(), held.begin());
}

// The first read of a file that reports fewer bytes than it may hold, and the least it grows by.
constexpr std::size_t kSmallestRead = 4096;

// At most `limit` bytes of the file, read into a buffer the size the file reports, one byte
// more to see its end, and grown while the file holds more than it reports, as those under /proc
// do (they report 0): the bytes a file may hold at most are not touched unless it holds them.
// None when the file cannot be read.
std::optional<std::vector<std::byte>> ReadAtMost(int descriptor, std::size_t reportedSize, std::size_t limit) {
  std::vector<std::byte> bytes(std::min(limit, std::max(reportedSize + 1, kSmallestRead)));
  std::size_t done = 0;
  while (true) {
    const ssize_t count = ReadFully(descriptor, std::span(bytes).subspan(done));
    if (count < 0) {
      return std::nullopt;
    }
    done += static_cast<std::size_t>(count);
    if (done < bytes.size() || bytes.size() == limit) {
      break;
    }
    bytes.resize(std::min(limit, 2 * bytes.size()));
  }
  bytes.resize(done);
  return bytes;
}

// One for the process: the files it tells of are the process's own.
std::function<void(const std::string& path)>& ReplacedFileListener() {
  static std::function<void(const std::string& path)> listener;
  return listener;
}

}  // namespace

FileContents ReadWholeFile(const std::string& path, std::size_t largestSize) {
  Descriptor file = OpenForReading(path);
  if (!file.IsOpen()) {
    if (errno == ENOENT) {
      return {};
    }
    return Unreadable(SystemFailure("cannot be opened"));
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    return Unreadable(SystemFailure("cannot be examined"));
  }
  if (!S_ISREG(status.st_mode)) {
    return Unreadable("is not a regular file");
  }
  const std::string tooLarge = "is larger than " + std::to_string(largestSize) + " bytes";
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > largestSize) {
    return Unreadable(tooLarge);
  }
  // The one byte beyond the largest size tells a file that holds more than it may apart.
  std::optional<std::vector<std::byte>> bytes =
      ReadAtMost(file.get(), static_cast<std::size_t>(status.st_size), largestSize + 1);
  if (!bytes.has_value()) {
    return Unreadable(SystemFailure("cannot be read"));
  }
  if (bytes->size() > largestSize) {
    return Unreadable(tooLarge);
  }
  FileContents contents;
  contents.outcome = FileContents::Outcome::Read;
  contents.bytes = std::move(*bytes);
  return contents;
}

std::optional<std::string> ReplaceFile(const std::string& path, std::span<const std::byte> bytes,
                                       Durability durability) {
  const std::string temporary = path + ".saving";
  if (HoldsExactly(path, bytes)) {
    // What an unfinished save left at the temporary name goes all the same.
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  Descriptor file(-1);
  if (std::optional<std::string> failure = CreateTemporary(temporary, file); failure.has_value()) {
    return failure;
  }
  std::optional<std::string> failure = WriteToDisk(temporary, file, bytes, durability);
  if (!failure.has_value() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    failure = Failure(path, "cannot be replaced");
  }
  if (failure.has_value()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  if (durability == Durability::ThroughPowerLoss) {
    FlushDirectoryOf(path);
  }
  if (const auto& listener = ReplacedFileListener(); listener) {
    listener(path);
  }
  return std::nullopt;
}

void ListenForReplacedFiles(std::function<void(const std::string& path)> listener) {
  ReplacedFileListener() = std::move(listener);
}

std::string KeepAside(const std::string& path) {
  const std::string kept = path + ".damaged";
  std::error_code error;
  std::filesystem::rename(path, kept, error);
  if (error) {
    // A rename does not put a directory over a file, nor a file over a directory.
    std::filesystem::remove(kept, error);
    std::filesystem::rename(path, kept, error);
  }
  return error ? "it cannot be kept aside as " + kept + ": " + error.message() : "kept as " + kept;
}

}  // namespace platform
