#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "results/GameFileFormat.h"

// Any bytes in the game file's place: its contents, or none and the reason, never a crash, a
// hang or a read out of bounds. What is read is written back as a file that reads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  const klondike::DecodedGameFile decoded = klondike::DecodeGameFile(bytes);
  if (!decoded.contents.has_value()) {
    if (decoded.refusal.empty()) {
      std::abort();
    }
    return 0;
  }
  const std::string written = klondike::EncodeGameFile(*decoded.contents);
  const klondike::DecodedGameFile again = klondike::DecodeGameFile(std::as_bytes(std::span(written)));
  if (!again.contents.has_value() || klondike::EncodeGameFile(*again.contents) != written) {
    std::abort();
  }
  return 0;
}
