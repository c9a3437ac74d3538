#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "app/DeckList.h"
#include "app/MessageText.h"
#include "app/NumberText.h"
#include "app/OutputPath.h"
#include "app/RunLimits.h"

namespace klondike {
namespace {

CommandLine ExitWith(int code, std::string message) {
  CommandLine result;
  result.outcome = CommandLine::Outcome::ExitNow;
  result.exitCode = code;
  result.message = std::move(message);
  return result;
}

std::optional<std::int64_t> ParsedFrameCount(const std::string& text) {
  const std::optional<std::int64_t> frames = ParsedNumber<std::int64_t>(text);
  if (!frames.has_value() || *frames < 0 || *frames > kMostFrames) {
    return std::nullopt;
  }
  return frames;
}

std::optional<double> ParsedFrameLength(const std::string& text) {
  const std::optional<double> seconds = ParsedNumber<double>(text);
  if (!seconds.has_value() || *seconds < kShortestFrame || *seconds > kLongestFrame) {
    return std::nullopt;
  }
  return seconds;
}

// What is wrong with a file the run is to write at its end, or nothing.
std::string WhyExitFileCannotBeWritten(const char* option, const std::optional<std::string>& path) {
  if (!path.has_value()) {
    return {};
  }
  const std::string wrong = WhyFileCannotBeWritten(*path);
  return wrong.empty() ? wrong : std::string("klondike: ") + option + ": " + wrong;
}

}  // namespace

CommandLine ParseCommandLine(int argumentCount, const char* const* arguments) {
  CLI::App app{"Klondike patience. Without options it opens a window to play in.", "klondike"};
  app.set_version_flag("--version", std::string("klondike ") + KLONDIKE_VERSION);
  Options options;
  std::string framesText;
  std::string frameLengthText;
  std::string deckText;
  std::string seedText;

  app.add_flag("--headless", options.headless, "Run without a window or audio device, on a virtual clock");
  auto* framesOption = app.add_option("--frames", framesText, "Headless: run N frames, then exit")->type_name("N");
  auto* frameLengthOption =
      app.add_option("--dt", frameLengthText, "Headless: frame length in seconds (default 1/60)")->type_name("SECONDS");
  app.add_option("--script", options.scriptPath, "Run the input script FILE");
  app.add_option("--dump", options.dumpPath, "At exit, write the state JSON to FILE");
  app.add_option("--data-dir", options.dataDirectory, "The private data directory (where the save file lives)");
  auto* seedOption = app.add_option("--seed", seedText, "Seed every shuffle from N, so that a run is repeatable");
  auto* deckOption = app.add_option("--deck", deckText, "Deal this order instead of a shuffle: 52 comma-separated card names");
  app.add_flag("--mouse", options.mouse, "Play with the mouse input handler instead of the touch handler");
  app.add_option("--ads", options.adverts, "The local advert service: ready or offline")
      ->check(CLI::IsMember({"ready", "offline"}));
  app.add_option("--screenshot", options.screenshotPath, "At exit, write what the screen shows as a PNG");
  app.add_flag("--verbose", options.verbose, "The window also writes the platform log and the start-up timeline to stderr");

  try {
    app.parse(argumentCount, arguments);
  } catch (const CLI::CallForHelp&) {
    return ExitWith(0, app.help());
  } catch (const CLI::CallForVersion&) {
    return ExitWith(0, app.version());
  } catch (const CLI::ParseError& error) {
    return ExitWith(2, std::string("klondike: ") + error.what() + "\nRun with --help for more information.");
  }

  if (framesOption->count() > 0) {
    options.frames = ParsedFrameCount(framesText);
    if (!options.frames.has_value()) {
      return ExitWith(2, "klondike: --frames: " + QuotedForMessage(framesText) + " is not a whole number from 0 to " +
                             std::to_string(kMostFrames));
    }
  }
  if (frameLengthOption->count() > 0) {
    const std::optional<double> frameLength = ParsedFrameLength(frameLengthText);
    if (!frameLength.has_value()) {
      return ExitWith(2, "klondike: --dt: " + QuotedForMessage(frameLengthText) +
                             " is not a frame length from 0.0001 to 1 second");
    }
    options.frameLength = *frameLength;
  }
  if (seedOption->count() > 0) {
    options.seed = ParsedNumber<std::uint64_t>(seedText);
    if (!options.seed.has_value()) {
      return ExitWith(2, "klondike: --seed: " + QuotedForMessage(seedText) +
                             " is not a whole number from 0 to 18446744073709551615");
    }
  }
  if (deckOption->count() > 0) {
    ParsedDeck parsed = ParseDeckList(deckText);
    if (!parsed.deck.has_value()) {
      return ExitWith(2, "klondike: --deck: " + parsed.error);
    }
    options.deck = std::move(parsed.deck);
  }
  for (const std::string& wrong : {WhyExitFileCannotBeWritten("--dump", options.dumpPath),
                                   WhyExitFileCannotBeWritten("--screenshot", options.screenshotPath)}) {
    if (!wrong.empty()) {
      return ExitWith(2, wrong);
    }
  }
  CommandLine result;
  result.options = std::move(options);
  return result;
}

}  // namespace klondike
