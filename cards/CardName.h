#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klondike {

// A card is named by its suit letter followed by its value text: H10 is the ten of hearts.
inline constexpr std::array<std::string_view, 4> kSuits{"C", "D", "H", "S"};
inline constexpr std::array<std::string_view, 13> kValues{"A", "2", "3", "4", "5", "6", "7",
                                                          "8", "9", "10", "J", "Q", "K"};
inline constexpr int kDeckSize = 52;
inline constexpr int kAce = 1;
inline constexpr int kKing = 13;

// The 52 names in canonical deck order: suits C, D, H, S, each from A to K.
[[nodiscard]] std::vector<std::string> GenerateDeck();

// The card name of a suit and a value: "A" for 1, "J", "Q", "K" for 11 to 13, the decimal
// numeral otherwise.
[[nodiscard]] std::string CardNameOf(std::string_view suit, int value);

// 1 to 13 for a value text of the table, none for any other text (the match is exact).
[[nodiscard]] std::optional<int> ValueOfText(std::string_view valueText);

// The position of a card name in canonical deck order, none for a text that names no card.
[[nodiscard]] std::optional<int> CanonicalIndexOf(std::string_view name);
// The name at a position in canonical deck order, 0 to 51.
[[nodiscard]] const std::string& NameAtCanonicalIndex(int index);

// Clubs and spades are black; every other suit, an absent one too, counts as red.
[[nodiscard]] bool IsBlack(const std::optional<std::string>& suit);
[[nodiscard]] bool AreAlternatingColours(const std::optional<std::string>& first,
                                         const std::optional<std::string>& second);

}  // namespace klondike
