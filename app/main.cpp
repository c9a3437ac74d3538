/*
 * Runs the program in one of three ways chosen by the parsed command line: a solve run, a headless
 * run or, where the build has a window, a windowed game. Each path hands back an exit code that
 * main returns to the shell. A windowed run first loads and checks its script, then builds the
 * front end, the session and the script runner on one shared engine. The window loop drives them
 * through the callbacks in its settings, and the exit files are written once the loop has ended.
 */
#include <iostream>

#include "app/GameSession.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/SolveRun.h"
#include "app/StateDump.h"

#ifdef KLONDIKE_WINDOW
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/WindowFrontEnd.h"
#include "platform/sdl/WindowLoop.h"
#endif

namespace {

#ifdef KLONDIKE_WINDOW

// A headless run's screen is the camera's, which a script may have resized.
std::string WriteOffscreenScreenshot(platform::Engine& engine, const std::string& path) {
  const platform::Camera& camera = engine.camera();
  const platform::sdl::PixelSize size{static_cast<int>(camera.screenWidth()), static_cast<int>(camera.screenHeight())};
  // An empty string means the picture was written; any other text is the error message.
  return platform::sdl::WriteScreenshot(engine, path, size) ? std::string{} : "--screenshot: cannot write " + path;
}

// The window's size is the player's to change: the window follows the desktop, not the script.
std::optional<int> RefuseScreenResize(const klondike::ParsedScript& script, const klondike::Options& options) {
  for (const klondike::ScriptCommand& command : script.commands) {
    if (command.kind == klondike::ScriptCommand::Kind::Resize) {
      std::cerr << options.scriptPath.value_or("") << ":" << command.line
                << ": resize changes a headless run's screen; a window is resized by its player\n";
      return 2;
    }
  }
  return std::nullopt;
}

// The window's loop, driven by the input script when there is one.
int RunWindowed(const klondike::Options& options) {
  klondike::ParsedScript script;
  // A value in the optional is an exit code that ends the run here, before any window is opened.
  // An empty optional means go on.
  if (const std::optional<int> stop = klondike::LoadInputScript(options, script); stop.has_value()) {
    return *stop;
  }
  if (const std::optional<int> stop = RefuseScreenResize(script, options); stop.has_value()) {
    return *stop;
  }
  const platform::sdl::Diagnostics diagnostics =
      options.verbose ? platform::sdl::Diagnostics::StandardError : platform::sdl::Diagnostics::Quiet;
  platform::sdl::WindowFrontEnd frontEnd({.dataDirectory = options.dataDirectory, .diagnostics = diagnostics});
  klondike::GameSession session(frontEnd, options);
  platform::Engine& engine = session.engine();

  const bool scripted = options.scriptPath.has_value();
  klondike::ScriptRunner runner(engine, std::move(script.commands), options.scriptPath.value_or(""),
                                [&engine](const std::string& path) { return klondike::WriteStateDump(engine, path); });
  bool scriptFailed = false;
  platform::sdl::WindowSettings settings;
  settings.screenshotPath = options.screenshotPath;
  settings.diagnostics = diagnostics;
  // An indent of -1 puts the whole state on one line, and the replace handler swaps invalid UTF-8
  // for a substitute character where the default would throw.
  settings.describeState = [&engine] { return klondike::DumpStateWithScreen(engine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
  settings.stateAsked = [&engine, &options] {
    if (options.dumpPath.has_value()) {
      if (const std::string wrong = klondike::WriteStateDump(engine, *options.dumpPath); !wrong.empty()) {
        std::cerr << wrong << '\n';
      }
    }
  };
  // Without a script this returns true for each frame. With one, only RunFrame gives true; a
  // failed step also sets scriptFailed, which decides the exit code later.
  settings.beforeFrame = [&] {
    if (!scripted) {
      return true;
    }
    const klondike::ScriptRunner::Step step = runner.PrepareFrame();
    if (step == klondike::ScriptRunner::Step::Failed) {
      std::cerr << runner.error() << '\n';
      scriptFailed = true;
    }
    return step == klondike::ScriptRunner::Step::RunFrame;
  };
  const int windowExit = platform::sdl::RunWindow(engine, settings);
  // This runs even after a failed script, so the exit files are still attempted. For the exit code
  // a script failure comes first, then the window's own code, then that of the files.
  const int filesExit = klondike::WriteExitFiles(engine, options, nullptr);
  if (scriptFailed) {
    return 1;
  }
  return windowExit != 0 ? windowExit : filesExit;
}

#endif

}  // namespace

int main(int argumentCount, char** arguments) {
  const klondike::CommandLine commandLine = klondike::ParseCommandLine(argumentCount, arguments);
  if (commandLine.outcome == klondike::CommandLine::Outcome::ExitNow) {
    (commandLine.exitCode == 0 ? std::cout : std::cerr) << commandLine.message << '\n';
    return commandLine.exitCode;
  }
  const klondike::Options& options = commandLine.options;
  if (options.solve) {
    return klondike::RunSolve(options);
  }
#ifdef KLONDIKE_WINDOW
  if (options.headless) {
    return klondike::RunHeadless(options, WriteOffscreenScreenshot);
  }
  return RunWindowed(options);
#else
  // Such a build passes no screenshot writer to RunHeadless, so a screenshot request has to be
  // turned down here together with a windowed run.
  if (!options.headless || options.screenshotPath.has_value()) {
    std::cerr << "klondike: this build has no window or renderer; run with --headless and without --screenshot\n";
    return 2;
  }
  return klondike::RunHeadless(options, nullptr);
#endif
}
