#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "results/PlayerRecordFile.h"

// Any bytes in the save file's place: a record, or no record and the reason, never a crash, a
// hang or a read out of bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  const klondike::DecodedPlayerRecord decoded = klondike::DecodePlayerRecord(bytes);
  if (decoded.record.has_value()) {
    (void)klondike::EncodePlayerRecord(*decoded.record);
  } else if (decoded.refusal.empty()) {
    std::abort();
  }
  return 0;
}
