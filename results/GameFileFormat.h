#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "results/GameInProgress.h"
#include "results/GameSettings.h"
#include "results/Statistics.h"
#include "undo/Move.h"

namespace klondike {

// What the game's own file holds.
struct GameFileContents {
  std::optional<GameInProgress> game;
  Statistics statistics;
  GameSettings settings;
};

// A history longer than this loses its oldest snapshots when written, so that the file stays
// well within the size the reader takes.
inline constexpr std::size_t kMostSavedSnapshots = 20000;

[[nodiscard]] std::string EncodeGameFile(const GameFileContents& contents);
// The same with the history given as the texts of its snapshots, oldest first, in place of the
// game's own history; a writer that keeps the texts of the snapshots it wrote before encodes only
// the new ones.
[[nodiscard]] std::string EncodeGameFile(const GameFileContents& contents, const std::vector<std::string>& historyTexts);
// One snapshot of the history as the file writes it.
[[nodiscard]] std::string EncodeSnapshot(const Move& snapshot);

// The contents in a file's bytes, or why they hold none.
struct DecodedGameFile {
  std::optional<GameFileContents> contents;
  // Names the field at fault: "game.history[3].columns[2]: ...".
  std::string refusal;
};

// Strict: a file of another format, of a newer version, with a field of the wrong type, a
// required field missing or a game that could not have been played is refused. A missing
// setting keeps its default.
[[nodiscard]] DecodedGameFile DecodeGameFile(std::span<const std::byte> bytes);

}  // namespace klondike
