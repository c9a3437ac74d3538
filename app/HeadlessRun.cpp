#include "app/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/headless/HeadlessFrontEnd.h"

namespace klondike {
namespace {

constexpr int kBadInput = 2;
constexpr int kScriptFailed = 1;

std::string ReadWholeFile(const std::string& path, bool& ok) {
  std::ifstream file(path, std::ios::binary);
  ok = static_cast<bool>(file);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace

std::string PrepareDataDirectory(const Options& options, std::string& directory) {
  directory = options.dataDirectory.value_or(platform::DefaultDataDirectory());
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error && options.dataDirectory.has_value()) {
    return "--data-dir: cannot make the directory " + directory + ": " + error.message();
  }
  return {};
}

std::optional<int> LoadInputScript(const Options& options, ParsedScript& script) {
  if (!options.scriptPath.has_value()) {
    return std::nullopt;
  }
  bool readable = false;
  const std::string text = ReadWholeFile(*options.scriptPath, readable);
  if (!readable) {
    std::cerr << "klondike: --script: cannot read " << *options.scriptPath << '\n';
    return kBadInput;
  }
  script = ParseInputScript(text, *options.scriptPath);
  if (!script.IsValid()) {
    std::cerr << script.error << '\n';
    return kBadInput;
  }
  return std::nullopt;
}

int WriteExitFiles(platform::Engine& engine, const Options& options, const ScreenshotWriter& writeScreenshot) {
  int exitCode = 0;
  if (options.dumpPath.has_value()) {
    if (std::string wrong = WriteStateDump(engine, *options.dumpPath); !wrong.empty()) {
      std::cerr << "klondike: " << wrong << '\n';
      exitCode = kScriptFailed;
    }
  }
  if (options.screenshotPath.has_value() && writeScreenshot) {
    if (std::string wrong = writeScreenshot(engine, *options.screenshotPath); !wrong.empty()) {
      std::cerr << "klondike: " << wrong << '\n';
      exitCode = kScriptFailed;
    }
  }
  return exitCode;
}

int RunHeadless(const Options& options, const ScreenshotWriter& writeScreenshot) {
  ParsedScript script;
  if (const std::optional<int> stop = LoadInputScript(options, script); stop.has_value()) {
    return *stop;
  }
  std::string dataDirectory;
  if (std::string wrong = PrepareDataDirectory(options, dataDirectory); !wrong.empty()) {
    std::cerr << "klondike: " << wrong << '\n';
    return kBadInput;
  }

  platform::HeadlessFrontEnd frontEnd(dataDirectory, platform::HeadlessFrontEnd::LogEcho::ToStandardError);
  GameSession session(frontEnd, options);
  platform::Engine& engine = session.engine();

  ScriptRunner runner(engine, std::move(script.commands), options.scriptPath.value_or(""),
                      [&engine](const std::string& path) { return WriteStateDump(engine, path); });
  ScriptRunner::Step step = ScriptRunner::Step::Finished;
  while ((step = runner.PrepareFrame()) == ScriptRunner::Step::RunFrame) {
    engine.RunFrame(options.frameLength);
  }
  if (step == ScriptRunner::Step::Failed) {
    std::cerr << runner.error() << '\n';
    return kScriptFailed;
  }
  const std::int64_t frames = options.frames.value_or(options.scriptPath.has_value() ? 0 : 1);
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    engine.RunFrame(options.frameLength);
  }
  return WriteExitFiles(engine, options, writeScreenshot);
}

}  // namespace klondike
