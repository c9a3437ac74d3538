#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "results/ScoreData.h"

namespace klondike {

// The save file's bytes: one MS-NRBF graph whose root is a ScoreData object, its best times held
// as the standard library's generic list of 32-bit integers.
[[nodiscard]] std::vector<std::byte> EncodePlayerRecord(const ScoreData& record);

// The record in a file's bytes, or why they hold none.
struct DecodedPlayerRecord {
  std::optional<ScoreData> record = std::nullopt;
  // Names the byte or the member at fault: "byte 34: ...", "member volume is not a boolean".
  std::string refusal = {};
};

// The record in a file's bytes; none for anything else: a damaged or hostile file, or a root of
// another class. Only the list's first `_size` elements are times; spare capacity and the list's
// change counter are ignored.
[[nodiscard]] DecodedPlayerRecord DecodePlayerRecord(std::span<const std::byte> bytes);

}  // namespace klondike
