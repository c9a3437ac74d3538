#include <cstddef>
#include <cstdint>
#include <span>

#include "results/PlayerRecordFile.h"

// Any bytes in the save file's place: a record or no record, never a crash, a hang or a read
// out of bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  if (const auto record = klondike::DecodePlayerRecord(bytes); record.has_value()) {
    (void)klondike::EncodePlayerRecord(*record);
  }
  return 0;
}
