/*
 * Turns the command line into an Options value, or into an exit code and message when the run must
 * not start. CLI11 sorts the arguments first; numbers and the deck are taken as text, then parsed
 * and checked one after another, so that each refusal names its option. Checks across options come
 * last, because they read the fields that the earlier steps fill. The first failure ends the work
 * with code 2.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "app/DeckList.h"
#include "app/MessageText.h"
#include "app/NumberText.h"
#include "app/OutputPath.h"
#include "app/RunLimits.h"

namespace klondike {
namespace {

// An hour is far beyond any deal's need; a longer budget is a slip.
constexpr double kLongestSolve = 3600.0;

// The options stay at their defaults here, so they carry nothing of the command line.
CommandLine ExitWith(int code, std::string message) {
  CommandLine result;
  result.outcome = CommandLine::Outcome::ExitNow;
  result.exitCode = code;
  result.message = std::move(message);
  return result;
}

// ParsedNumber refuses '12x' and values beyond 64 bits; the range test then refuses '-5' and
// anything above kMostFrames. Zero is a valid count.
std::optional<std::int64_t> ParsedFrameCount(const std::string& text) {
  const std::optional<std::int64_t> frames = ParsedNumber<std::int64_t>(text);
  if (!frames.has_value() || *frames < 0 || *frames > kMostFrames) {
    return std::nullopt;
  }
  return frames;
}

// Both ends are allowed, and since NaN and infinity never come out of ParsedNumber, two
// comparisons are enough.
std::optional<double> ParsedFrameLength(const std::string& text) {
  const std::optional<double> seconds = ParsedNumber<double>(text);
  if (!seconds.has_value() || *seconds < kShortestFrame || *seconds > kLongestFrame) {
    return std::nullopt;
  }
  return seconds;
}

// What is wrong with a file the run is to write at its end, or nothing.
std::string WhyExitFileCannotBeWritten(const char* option, const std::optional<std::string>& path) {
  // An option that was not given has nothing to check; one given with an empty name does get
  // checked and is refused.
  if (!path.has_value()) {
    return {};
  }
  const std::string wrong = WhyFileCannotBeWritten(*path);
  return wrong.empty() ? wrong : std::string("klondike: ") + option + ": " + wrong;
}

// What is wrong with the options of a solve, or nothing: it needs one deal, and it runs no game.
std::string WhySolveCannotRun(const Options& options, bool drawGiven, bool secondsGiven) {
  // The two flags are needed because drawMode and solveSeconds have defaults: '--draw 1' leaves
  // the same value as no --draw at all.
  if (!options.solve) {
    if (drawGiven || secondsGiven || options.solutionScriptPath.has_value()) {
      return "klondike: --draw, --solve-seconds and --solution-script go with --solve";
    }
    return {};
  }
  // Equal means both or neither was given; only exactly one names a deal.
  if (options.seed.has_value() == options.deck.has_value()) {
    return "klondike: --solve: give the deal with either --deck or --seed";
  }
  if (options.headless || options.frames.has_value() || options.scriptPath.has_value() || options.dumpPath.has_value() ||
      options.screenshotPath.has_value()) {
    return "klondike: --solve runs no game: it takes no --headless, --frames, --script, --dump or --screenshot";
  }
  return WhyExitFileCannotBeWritten("--solution-script", options.solutionScriptPath);
}

}  // namespace

CommandLine ParseCommandLine(int argumentCount, const char* const* arguments) {
  CLI::App app{"Klondike patience. Without options it opens a window to play in.", "klondike"};
  app.set_version_flag("--version", std::string("klondike ") + KLONDIKE_VERSION);
  Options options;
  // Held as text so that the checks below decide what counts as a number and how a refusal reads.
  // These strings and the options must outlive the parse, since CLI11 keeps references to them.
  std::string framesText;
  std::string frameLengthText;
  std::string deckText;
  std::string seedText;
  std::string drawText;
  std::string solveSecondsText;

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
  app.add_flag("--resume", options.resume,
               "Resume the saved game in progress even in a run with --deck, --seed or --script");
  app.add_flag("--solve", options.solve, "Print the solver's answer for the deal of --deck or --seed as JSON and exit");
  auto* drawOption = app.add_option("--draw", drawText, "With --solve: the draw mode, 1 or 3 (default 1)")->type_name("1|3");
  auto* solveSecondsOption =
      app.add_option("--solve-seconds", solveSecondsText, "With --solve: the search's time budget (default 2)")
          ->type_name("SECONDS");
  app.add_option("--solution-script", options.solutionScriptPath,
                 "With --solve: write an input script that wins the deal by taps");

  // Order matters: CLI11 derives its help and version signals from ParseError, so a ParseError
  // branch placed first would turn --help into an error with code 2.
  try {
    app.parse(argumentCount, arguments);
  } catch (const CLI::CallForHelp&) {
    return ExitWith(0, app.help());
  } catch (const CLI::CallForVersion&) {
    return ExitWith(0, app.version());
  } catch (const CLI::ParseError& error) {
    return ExitWith(2, std::string("klondike: ") + error.what() + "\nRun with --help for more information.");
  }

  // The count tells a given option from an absent one, which must leave the field unset and not be
  // parsed as an empty number.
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
      // The limits are written out in this message, so it must change together with kShortestFrame
      // and kLongestFrame.
      return ExitWith(2, "klondike: --dt: " + QuotedForMessage(frameLengthText) +
                             " is not a frame length from 0.0001 to 1 second");
    }
    options.frameLength = *frameLength;
  }
  if (seedOption->count() > 0) {
    // The unsigned parse takes no minus sign, so '-1' is refused instead of wrapping to a huge
    // seed.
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
  if (drawOption->count() > 0) {
    // Compared as text, so '03' and '1.0' are refused too and the choice below needs only one
    // test.
    if (drawText != "1" && drawText != "3") {
      return ExitWith(2, "klondike: --draw: " + QuotedForMessage(drawText) + " is not a draw mode; give 1 or 3");
    }
    options.drawMode = drawText == "3" ? 3 : 1;
  }
  if (solveSecondsOption->count() > 0) {
    const std::optional<double> seconds = ParsedNumber<double>(solveSecondsText);
    if (!seconds.has_value() || !(*seconds > 0) || *seconds > kLongestSolve) {
      return ExitWith(2, "klondike: --solve-seconds: " + QuotedForMessage(solveSecondsText) +
                             " is not a time from 0 to " + std::to_string(static_cast<int>(kLongestSolve)) + " seconds");
    }
    options.solveSeconds = *seconds;
  }
  // Must follow the seed and deck steps: it looks at whether those fields are set.
  if (const std::string wrong = WhySolveCannotRun(options, drawOption->count() > 0, solveSecondsOption->count() > 0);
      !wrong.empty()) {
    return ExitWith(2, wrong);
  }
  // Both paths are looked at before the loop starts; when both are bad, the one for --dump is
  // reported.
  for (const std::string& wrong : {WhyExitFileCannotBeWritten("--dump", options.dumpPath),
                                   WhyExitFileCannotBeWritten("--screenshot", options.screenshotPath)}) {
    if (!wrong.empty()) {
      return ExitWith(2, wrong);
    }
  }
  // Outcome and exit code keep their defaults, Run and 0.
  CommandLine result;
  result.options = std::move(options);
  return result;
}

}  // namespace klondike
