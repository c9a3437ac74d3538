#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "app/DeckList.h"

namespace klondike {
namespace {

CommandLine ExitWith(int code, std::string message) {
  CommandLine result;
  result.outcome = CommandLine::Outcome::ExitNow;
  result.exitCode = code;
  result.message = std::move(message);
  return result;
}

}  // namespace

CommandLine ParseCommandLine(int argumentCount, const char* const* arguments) {
  CLI::App app{"Klondike patience. Without options it opens a window to play in.", "klondike"};
  app.set_version_flag("--version", std::string("klondike ") + KLONDIKE_VERSION);
  Options options;
  std::int64_t frames = 0;
  std::string deckText;
  std::string seedText;

  app.add_flag("--headless", options.headless, "Run without a window or audio device, on a virtual clock");
  auto* framesOption = app.add_option("--frames", frames, "Headless: run N frames, then exit")
                           ->check(CLI::NonNegativeNumber);
  app.add_option("--dt", options.frameLength, "Headless: frame length in seconds (default 1/60)")
      ->check(CLI::Range(1e-6, 1.0));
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
    options.frames = frames;
  }
  if (seedOption->count() > 0) {
    std::uint64_t seed = 0;
    const char* end = seedText.data() + seedText.size();
    const auto [stop, error] = std::from_chars(seedText.data(), end, seed);
    if (seedText.empty() || error != std::errc{} || stop != end) {
      return ExitWith(2, "klondike: --seed: '" + seedText + "' is not a whole number from 0 to 18446744073709551615");
    }
    options.seed = seed;
  }
  if (deckOption->count() > 0) {
    ParsedDeck parsed = ParseDeckList(deckText);
    if (!parsed.deck.has_value()) {
      return ExitWith(2, "klondike: --deck: " + parsed.error);
    }
    options.deck = std::move(parsed.deck);
  }
  if (options.mouse) {
    return ExitWith(2, "klondike: --mouse: the mouse input handler is not available yet");
  }
  CommandLine result;
  result.options = std::move(options);
  return result;
}

}  // namespace klondike
