#pragma once

#include <optional>
#include <string>

#include "results/GameInProgress.h"

namespace klondike {

// Why the game cannot be played as it stands, or nothing: every card of the deck exactly once,
// columns face down under face up, face-up runs and foundations that the rules build, the stock's
// groups and counters in agreement, and the same of every snapshot of the history.
[[nodiscard]] std::optional<std::string> WhyNotPlayable(const GameInProgress& game);

}  // namespace klondike
