/*
 * Turns the text of an input script into a list of commands, or into one error that names the file
 * and line. ParseInputScript cuts the text into lines, CommandWords cuts a line into words, and
 * ParseLine matches the first word and checks the rest into a fresh ScriptCommand. Helpers report
 * trouble as a text, where an empty one means success, and the first trouble ends the parse.
 * Forms, numbers and control names are checked here; card and object names are only stored, since
 * they depend on the scene when the command runs.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

#include "app/MessageText.h"
#include "app/NumberText.h"
#include "app/RunLimits.h"

namespace klondike {
namespace {

constexpr std::size_t kLongestKeyName = 32;

// The size is written out, so it must grow with the list: one set too high would leave an empty
// name at the end, which IsKnownControl would then accept. A name missing here makes its press
// command fail at parsing, whatever the game shows.
constexpr std::array<std::string_view, 33> kControls{
    "undo",           "hint",           "reveal",           "autocomplete",
    "menu",           "score",          "privacy",          "rate",
    "sound",          "music",          "draw1",            "draw3",
    "restart",        "playagain",      "privacy-link",     "rate-link",
    "abandon-confirm", "abandon-cancel", "reset-statistics", "reset-statistics-confirm",
    "reset-statistics-cancel", "consent-privacy", "consent-support", "consent-ads",
    "consent-finish", "consent-link",   "ad-finish",        "ad-skip",
    "ad-fail",        "winnable",       "loss",             "undo-to-loss",
    "abandon-undo-to-loss"};

// The words of a line up to a comment: a word that begins with '#' starts one, so that a note
// may follow a command while a file name such as "run#2.json" stays whole.
std::vector<std::string> CommandWords(std::string_view line) {
  // Extraction by >> skips runs of blanks, tabs and a carriage return at the line's end, so
  // scripts with CRLF line ends read the same. 'press undo # back' gives the two words press and
  // undo.
  std::istringstream stream{std::string(line)};
  std::vector<std::string> words;
  std::string word;
  while (stream >> word && !word.starts_with('#')) {
    words.push_back(word);
  }
  return words;
}

// A key's name as SDL gives it may hold spaces ("AC Back"), so it is the rest of the line.
std::string KeyNameFrom(const std::vector<std::string>& words, std::string& name) {
  // Words are joined with one space each, so extra blanks inside a name are lost: 'key AC   Back'
  // stores 'AC Back'. The name is appended to, so it must come in empty.
  for (std::size_t word = 1; word < words.size(); ++word) {
    name += (word > 1 ? " " : "") + words[word];
  }
  const bool plain = std::all_of(name.begin(), name.end(), [](char character) {
    // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text
    // can be.
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == ' ' || character == '+';
  });
  if (!plain || name.size() > kLongestKeyName) {
    return "a key name is made of letters, digits, spaces and '+', at most " + std::to_string(kLongestKeyName) +
           " of them: " + QuotedForMessage(name);
  }
  return {};
}

// Reads one line into `command`; returns what is wrong with it, or nothing.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& command) {
  // The caller must pass at least one word. The kind is set before the arguments are checked, so a
  // command is of use only when the returned text is empty.
  const std::string& verb = words[0];
  const std::size_t arguments = words.size() - 1;
  auto expect = [&](std::size_t count, const char* usage) -> std::string {
    return arguments == count ? std::string{} : std::string("usage: ") + usage;
  };

  if (verb == "frames") {
    command.kind = ScriptCommand::Kind::Frames;
    if (auto wrong = expect(1, "frames N"); !wrong.empty()) return wrong;
    const auto frames = ParsedNumber<std::int64_t>(words[1]);
    if (!frames.has_value() || *frames < 0 || *frames > kMostFrames) {
      return "frames needs a whole number of frames from 0 to " + std::to_string(kMostFrames);
    }
    command.frames = *frames;
    return {};
  }
  if (verb == "wait") {
    command.kind = ScriptCommand::Kind::Wait;
    if (auto wrong = expect(1, "wait SECONDS"); !wrong.empty()) return wrong;
    const auto seconds = ParsedNumber<double>(words[1]);
    // ParsedNumber has already refused NaN, which would slip through both comparisons.
    if (!seconds.has_value() || *seconds < 0 || *seconds > 86400) return "wait needs a number of seconds from 0 to 86400";
    command.seconds = *seconds;
    return {};
  }
  if (verb == "wait-work") {
    command.kind = ScriptCommand::Kind::WaitForWork;
    return expect(0, "wait-work");
  }
  if (verb == "tap" || verb == "click") {
    command.kind = verb == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Click;
    // The joined usage text is a temporary that lives until the end of this initialiser; expect
    // copies it into its result before then.
    if (auto wrong = expect(2, (verb + " X Y").c_str()); !wrong.empty()) return wrong;
    const auto x = ParsedNumber<float>(words[1]);
    const auto y = ParsedNumber<float>(words[2]);
    if (!x.has_value() || !y.has_value()) return verb + " needs two numbers, the world point X Y";
    command.x = *x;
    command.y = *y;
    return {};
  }
  if (verb == "drag-card") {
    command.kind = ScriptCommand::Kind::DragCard;
    if (auto wrong = expect(3, "drag-card NAME X Y"); !wrong.empty()) return wrong;
    const auto x = ParsedNumber<float>(words[2]);
    const auto y = ParsedNumber<float>(words[3]);
    if (!x.has_value() || !y.has_value()) return "drag-card needs a card name and two numbers, the world point X Y";
    command.argument = words[1];
    command.x = *x;
    command.y = *y;
    return {};
  }
  if (verb == "drag-card-to") {
    command.kind = ScriptCommand::Kind::DragCardTo;
    if (auto wrong = expect(2, "drag-card-to NAME TARGET"); !wrong.empty()) return wrong;
    command.argument = words[1];
    command.target = words[2];
    return {};
  }
  if (verb == "resize") {
    command.kind = ScriptCommand::Kind::Resize;
    if (auto wrong = expect(2, "resize WIDTH HEIGHT"); !wrong.empty()) return wrong;
    const auto width = ParsedNumber<int>(words[1]);
    const auto height = ParsedNumber<int>(words[2]);
    const auto fits = [](std::optional<int> side) {
      // Both limits are inclusive, and an unreadable number counts as not fitting, so the values
      // may be dereferenced after the test.
      return side.has_value() && *side >= kSmallestScreenSide && *side <= kLargestScreenSide;
    };
    if (!fits(width) || !fits(height)) {
      return "resize needs the screen's width and height in whole pixels, each from " +
             std::to_string(kSmallestScreenSide) + " to " + std::to_string(kLargestScreenSide);
    }
    command.width = *width;
    command.height = *height;
    return {};
  }
  if (verb == "key") {
    command.kind = ScriptCommand::Kind::Key;
    if (arguments == 0) return "usage: key NAME";
    return KeyNameFrom(words, command.argument);
  }
  struct NamedCommand {
    std::string_view verb;
    ScriptCommand::Kind kind;
    const char* usage;
  };
  constexpr std::array<NamedCommand, 6> kNamed{{
      {"tap-card", ScriptCommand::Kind::TapCard, "tap-card NAME"},
      {"tap-object", ScriptCommand::Kind::TapObject, "tap-object NAME"},
      {"click-card", ScriptCommand::Kind::ClickCard, "click-card NAME"},
      {"click-object", ScriptCommand::Kind::ClickObject, "click-object NAME"},
      {"press", ScriptCommand::Kind::Press, "press CONTROL"},
      {"dump", ScriptCommand::Kind::Dump, "dump FILE"},
  }};
  // Commands with one unparsed argument share this path; a new one needs a row above and the
  // array's size raised.
  for (const NamedCommand& named : kNamed) {
    if (verb == named.verb) {
      command.kind = named.kind;
      if (auto wrong = expect(1, named.usage); !wrong.empty()) return wrong;
      command.argument = words[1];
      if (named.kind == ScriptCommand::Kind::Press && !IsKnownControl(command.argument)) {
        return "unknown control " + QuotedForMessage(command.argument);
      }
      return {};
    }
  }
  return "unknown command " + QuotedForMessage(verb);
}

ParsedScript Refused(std::string_view fileName, int line, const std::string& wrong) {
  ParsedScript script;
  script.error = std::string(fileName) + ":" + std::to_string(line) + ": " + wrong;
  return script;
}

}  // namespace

bool IsKnownControl(std::string_view control) {
  for (std::string_view known : kControls) {
    if (known == control) {
      return true;
    }
  }
  return false;
}

ParsedScript ParseInputScript(std::string_view text, std::string_view fileName) {
  ParsedScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before any line is skipped, so blank and comment lines keep the numbers in step with
    // the file.
    ++number;
    if (line.size() > kMostScriptLineBytes) {
      return Refused(fileName, number, "the line is longer than " + std::to_string(kMostScriptLineBytes) + " bytes");
    }
    const std::vector<std::string> words = CommandWords(line);
    if (words.empty()) {
      continue;
    }
    ScriptCommand command;
    // Kept for errors found only when the command runs.
    command.line = number;
    if (std::string wrong = ParseLine(words, command); !wrong.empty()) {
      return Refused(fileName, number, wrong);
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace klondike
