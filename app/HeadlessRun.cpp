#include "app/HeadlessRun.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/OutputPath.h"
#include "app/RunLimits.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "platform/headless/HeadlessFrontEnd.h"

namespace klondike {
namespace {

constexpr int kBadInput = 2;
constexpr int kScriptFailed = 1;
constexpr std::size_t kScriptPieceBytes = 16 * 1024;

struct ScriptText {
  std::string text;
  // What stopped the reading, or nothing.
  std::string error;
};

// What keeps a path from being read as a script: only a regular file will do, since a directory
// or a device reads as an empty script or as one without end.
std::string WhyNotAScriptFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    return "there is no file " + path;
  }
  if (std::filesystem::is_directory(status)) {
    return path + " is a directory";
  }
  if (!std::filesystem::is_regular_file(status)) {
    return path + " is not a regular file";
  }
  return {};
}

// Reads a piece at a time, so that a script takes the memory of its own size, not of the largest
// one, and stops a piece beyond what a script may hold, so that a larger file is found without
// reading it whole. A read error (which the stream reports as bad, not as its end) is refused.
ScriptText ReadScriptFile(const std::string& path) {
  if (std::string wrong = WhyNotAScriptFile(path); !wrong.empty()) {
    return {{}, wrong};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return {{}, "cannot open " + path};
  }
  std::string text;
  std::array<char, kScriptPieceBytes> piece{};
  do {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    text.append(piece.data(), static_cast<std::size_t>(file.gcount()));
  } while (file && text.size() <= kMostScriptBytes);
  if (file.bad()) {
    return {{}, "cannot read " + path};
  }
  if (text.size() > kMostScriptBytes) {
    return {{}, path + " is larger than " + std::to_string(kMostScriptBytes / (1024 * 1024)) + " MiB"};
  }
  return {std::move(text), {}};
}

// A script's own dump files are checked before the run, as the command line's are.
std::string WhyScriptDumpsCannotBeWritten(const ParsedScript& script, const std::string& fileName) {
  for (const ScriptCommand& command : script.commands) {
    if (command.kind != ScriptCommand::Kind::Dump) {
      continue;
    }
    if (std::string wrong = WhyFileCannotBeWritten(command.argument); !wrong.empty()) {
      return fileName + ":" + std::to_string(command.line) + ": dump: " + wrong;
    }
  }
  return {};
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
  const ScriptText file = ReadScriptFile(*options.scriptPath);
  if (!file.error.empty()) {
    std::cerr << "klondike: --script: " << file.error << '\n';
    return kBadInput;
  }
  script = ParseInputScript(file.text, *options.scriptPath);
  if (!script.IsValid()) {
    std::cerr << script.error << '\n';
    return kBadInput;
  }
  if (std::string wrong = WhyScriptDumpsCannotBeWritten(script, *options.scriptPath); !wrong.empty()) {
    std::cerr << wrong << '\n';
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
    engine.NoticeApplicationLeaving();
    frontEnd.FinishLog();
    std::cerr << runner.error() << '\n';
    return kScriptFailed;
  }
  const std::int64_t frames = options.frames.value_or(options.scriptPath.has_value() ? 0 : 1);
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    engine.RunFrame(options.frameLength);
  }
  engine.NoticeApplicationLeaving();
  frontEnd.FinishLog();
  return WriteExitFiles(engine, options, writeScreenshot);
}

}  // namespace klondike
