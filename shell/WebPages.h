#pragma once

#include <string_view>

namespace klondike {

// The privacy policy: a page of the game's own, installed beside its program, so that it
// reads the same offline and says exactly what this version keeps.
inline constexpr std::string_view kPrivacyPolicyPage = "privacy.html";
// Where a player rates the game.
inline constexpr std::string_view kRateTheAppAddress = "https://klondike-patience.example/rate";

}  // namespace klondike
