#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klondike {

struct ScriptCommand {
  enum class Kind {
    Frames, Wait, WaitForWork, Tap, TapCard, TapObject, Click, ClickCard, ClickObject, DragCard, DragCardTo, Press,
    Key, Dump, Resize
  };
  Kind kind = Kind::Frames;
  int line = 0;
  std::int64_t frames = 0;
  double seconds = 0;
  float x = 0;
  float y = 0;
  // The screen's new size in pixels (resize).
  int width = 0;
  int height = 0;
  // The card, object, control or key name, or the dump's file.
  std::string argument;
  // Where a drag ends: a card or an object name.
  std::string target;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  // "file:line: what" for the first line that is not a command.
  std::string error;
  [[nodiscard]] bool IsValid() const { return error.empty(); }
};

// One command a line; blank lines are ignored, and a word that begins with '#' starts a comment
// to the end of its line. A line longer than kMostScriptLineBytes is refused.
[[nodiscard]] ParsedScript ParseInputScript(std::string_view text, std::string_view fileName);

// The sides a script may give the headless screen, in pixels: a phone's either way up fits, and
// the screenshot of the largest stays a few tens of megabytes.
inline constexpr int kSmallestScreenSide = 100;
inline constexpr int kLargestScreenSide = 4096;

// The names of the controls a script may press.
[[nodiscard]] bool IsKnownControl(std::string_view control);

}  // namespace klondike
