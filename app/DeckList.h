#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klondike {

struct ParsedDeck {
  std::optional<std::vector<std::string>> deck;
  std::string error;
};

// A deck given as 52 comma-separated card names, each card once.
[[nodiscard]] ParsedDeck ParseDeckList(std::string_view text);

}  // namespace klondike
