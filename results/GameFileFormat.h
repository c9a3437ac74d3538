#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Vector3.h"
#include "results/GameSettings.h"
#include "undo/Move.h"

namespace klondike {

// Where a card object lay when the game was written.
struct CardPlace {
  std::string name;
  platform::Vector3 position;

  friend bool operator==(const CardPlace& place, const CardPlace& other) = default;
};

// Everything that brings a game back as it was left: the table as a snapshot, the whole undo
// history, where each card object lay and the clock's elapsed time.
struct GameInProgress {
  std::int32_t drawMode = 1;
  Move table;
  bool stockShown = true;
  // Cards that were moving or held by a finger when the game was written have no place here:
  // the rebuild lays them where they were going.
  std::vector<CardPlace> cardPlaces;
  std::vector<Move> history;
  double elapsedSeconds = 0;
  // The touch handler's flags: moves slide into place, auto-complete has begun.
  bool movesSlide = false;
  bool autoCompleteHasStarted = false;
};

// What the game's own file holds.
struct GameFileContents {
  std::optional<GameInProgress> game;
  // Kept as an object of its own, read and written whole by its owner.
  nlohmann::json statistics = nlohmann::json::object();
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

// Why the game cannot be played as it stands, or nothing: every card of the deck exactly once,
// columns face down under face up, face-up runs and foundations that the rules build, the stock's
// groups and counters in agreement, and the same of every snapshot of the history.
[[nodiscard]] std::optional<std::string> WhyNotPlayable(const GameInProgress& game);

}  // namespace klondike
