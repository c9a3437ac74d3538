/*
 * Runs the game as a separate process on a virtual X display and drives it from outside, as a
 * player would. VirtualDisplay starts the server and learns its name; WindowedGame starts the
 * program on that display, sends mouse and key input through xdotool, and reads results from files
 * in its own directory. WaitUntilDealt has to come before any input, since it finds the window
 * that the other calls address. State is asked for by signal while the game runs, or read after
 * End. Both classes own their process, and a process id of -1 means there is nothing left to stop.
 */
#include "tests/e2e/WindowedGame.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "scene/TableLayout.h"
#include "tests/e2e/DisplayConnection.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SavedConsent.h"
#include "tests/support/TableScreen.h"

extern char** environ;

namespace klondike {

std::vector<std::string> PlayableDeck() {
  return DeckDealing({{{"S6"}, {"D2", "H5"}, {"D3", "D4", "CA"}, {}, {}, {}, {}}}, {"DK"});
}

// `cards` counts from one. Each further card lies 0.33 lower, so the last of three is 0.66 below
// the top of the column.
platform::Vector3 LastCardOfColumn(int column, int cards) {
  return {layout::ColumnX(column), layout::kColumnsY - 0.33F * static_cast<float>(cards - 1), 0};
}

namespace {

// The first number after standard input, output and error. The server is told this number on its
// command line, so the two must agree.
constexpr int kDisplayDescriptor = 3;

// Starts a program with its output to /dev/null and its errors to a file; `passedDescriptor`,
// when given, becomes the program's descriptor 3.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            const std::string& errorFile, int passedDescriptor = -1) {
  // These are borrowed pointers into `arguments`, which outlives the call; the list must end with
  // a null pointer.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // The extra variables go before the inherited ones, so a lookup that takes the first match finds
  // the test's DISPLAY and not the one of the surrounding session.
  std::vector<std::string> environment(extraEnvironment);
  for (char** variable = environ; *variable != nullptr; ++variable) {
    environment.emplace_back(*variable);
  }
  // Pointers are taken only once `environment` is complete: a vector that grows moves its strings
  // and would leave earlier pointers dangling.
  std::vector<char*> envp;
  for (std::string& variable : environment) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (passedDescriptor >= 0) {
    posix_spawn_file_actions_adddup2(&actions, passedDescriptor, kDisplayDescriptor);
  }
  pid_t process = -1;
  // The name is searched for in PATH. posix_spawnp returns an error number instead of setting
  // errno, and any failure is reported to the caller as -1.
  if (posix_spawnp(&process, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    process = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return process;
}

// Waits up to `seconds` for the process to exit; its exit code, or -1.
int WaitForExit(pid_t process, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, so the loop can watch the clock.
    // A child ended by a signal has no exit code and gives -1.
    if (waitpid(process, &status, WNOHANG) == process) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Past the deadline the child is killed, and the blocking wait collects it so that no zombie
  // stays behind. On either way out the id is used up, and callers must forget it.
  kill(process, SIGKILL);
  waitpid(process, nullptr, 0);
  return -1;
}

std::string DeckText(const std::vector<std::string>& deck) {
  std::string text;
  for (const std::string& name : deck) {
    // The comma goes before each name but the first: S6 and H5 give "S6,H5".
    text += (text.empty() ? "" : ",") + name;
  }
  return text;
}

// Window pixels of a world point.
std::array<int, 2> WindowPixel(platform::Vector3 point) {
  const platform::ScreenPoint pixel = TableScreenPoint(point);
  return {static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
}

// Under heavy load a server may take many seconds to start and to answer its first client.
constexpr auto kServerStartLimit = std::chrono::seconds(30);
constexpr auto kConnectionRetry = std::chrono::milliseconds(50);

// The display number the server writes to `descriptor`, or nothing by the deadline.
std::string ReadDisplayNumber(int descriptor, std::chrono::steady_clock::time_point deadline) {
  std::string number;
  // The number arrives as digits and a newline, so "99\n" gives "99". It is read byte by byte,
  // with the time left worked out anew for each.
  pollfd ready{descriptor, POLLIN, 0};
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    char digit = 0;
    // The order matters: time is checked first, then poll waits for data, and only then is read
    // called, so it cannot block past the deadline. An end of file also stops the loop, and
    // whatever was gathered is returned.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
        read(descriptor, &digit, 1) != 1 || digit == '\n') {
      return number;
    }
    number += digit;
  }
}

// A true answer also collects the child, so its id must not be signalled or waited for afterwards.
bool HasExited(pid_t process) { return waitpid(process, nullptr, WNOHANG) == process; }

}  // namespace

// The server picks a free display number itself and writes it to the descriptor it is given once
// it accepts connections, so no test waits on a guess or on another server's leftovers. Even so a
// display has been seen to refuse the game's window under heavy load: the display counts as ready
// only once a connection is answered, tried again until the deadline. Without -noreset the
// server would reset itself each time its last client leaves (that first connection, each
// xdotool call), and a client connecting meanwhile may find no display.
VirtualDisplay::VirtualDisplay() {
  std::array<int, 2> channel{};
  if (pipe(channel.data()) != 0) {
    return;
  }
  process_ = Spawn({"Xvfb", "-displayfd", std::to_string(kDisplayDescriptor), "-screen", "0", "720x1280x24",
                    "-nolisten", "tcp", "-noreset"},
                   {}, directory_.File("xvfb.log"), channel[1]);
  // The parent's copy of the write end has to go before reading: while it is open, a server that
  // dies would give no end of file, and the reader would sit out the whole limit.
  close(channel[1]);
  started_ = process_ > 0;
  // One deadline covers both phases: if naming the display takes 20 of the 30 seconds, 10 are left
  // for a connection to be answered.
  const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
  const std::string number = started_ ? ReadDisplayNumber(channel[0], deadline) : std::string();
  close(channel[0]);
  if (!started_) {
    return;
  }
  if (number.empty()) {
    failure_ = "Xvfb named no display within " + std::to_string(kServerStartLimit.count()) + " s" + ServerLog();
    Stop();
    return;
  }
  name_ = ":" + number;
  while (!DisplayAnswers(name_)) {
    if (HasExited(process_)) {
      // HasExited has already collected the server; clearing the id keeps the destructor from
      // signalling a number that may belong to another process by then.
      process_ = -1;
      failure_ = "Xvfb exited before the display " + name_ + " answered a connection" + ServerLog();
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      failure_ = "the display " + name_ + " that Xvfb named answered no connection within " +
                 std::to_string(kServerStartLimit.count()) + " s" + ServerLog();
      Stop();
      return;
    }
    std::this_thread::sleep_for(kConnectionRetry);
  }
}

VirtualDisplay::~VirtualDisplay() { Stop(); }

// Gives the tail of a failure message, worded so that it reads on from the sentence before it
// whether the server wrote something or not.
std::string VirtualDisplay::ServerLog() const {
  const std::string log = ReadFileText(directory_.File("xvfb.log"));
  return log.empty() ? std::string(" (it wrote nothing)") : "; it wrote:\n" + log;
}

// May be called repeatedly: the id is cleared after the first stop. The server gets five seconds
// to leave on SIGTERM before WaitForExit kills it.
void VirtualDisplay::Stop() {
  if (process_ > 0) {
    kill(process_, SIGTERM);
    WaitForExit(process_, 5);
    process_ = -1;
  }
}

// Dump, screenshot and log go to the game's own directory even when a data directory is passed in,
// so two games run in turn can share a player's record without mixing their output. Since the
// default data directory is taken from `directory_`, that member has to be constructed first.
WindowedGame::WindowedGame(const VirtualDisplay& display, const std::vector<std::string>& deck, Terminal terminal,
                           StartingRecord record, const std::vector<std::string>& extraArguments,
                           const std::optional<std::filesystem::path>& dataDirectory)
    : display_(&display), dataDirectory_(dataDirectory.value_or(directory_.path())) {
  // The record must be on disk before the program is started below.
  if (record == StartingRecord::WithConsent) {
    SaveConsentUnlessSaved(dataDirectory_);
  }
  std::vector<std::string> arguments{KLONDIKE_EXECUTABLE,
                                     "--deck",
                                     DeckText(deck),
                                     "--data-dir",
                                     dataDirectory_.string(),
                                     "--dump",
                                     directory_.File("dump.json"),
                                     "--screenshot",
                                     directory_.File("screen.png")};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  std::vector<std::string> environment{"DISPLAY=" + display.name()};
  // SDL's dummy driver plays to nowhere, so these runs need no sound device.
  if (terminal == Terminal::Verbose) {
    arguments.emplace_back("--verbose");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
  }
  process_ = Spawn(arguments, environment, directory_.File("log.txt"));
}

// Only a game that was never ended is killed here, for instance when an assertion left the test
// early; End clears the id.
WindowedGame::~WindowedGame() {
  if (process_ > 0) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }
}

// The text passes through a shell, so `arguments` may hold quotes, and anything special to the
// shell must be quoted. Errors are dropped: a failed call shows only as empty output.
std::string WindowedGame::RunTool(const std::string& arguments) const {
  const std::string command = "DISPLAY=" + display_->name() + " xdotool " + arguments + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r"); pipe != nullptr) {
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
      output += buffer.data();
    }
    pclose(pipe);
  }
  return output;
}

bool WindowedGame::WaitUntilDealt() {
  // Up to 200 looks with a pause of 0.1 s after each miss, so at least 20 s before giving up. Only
  // the first id that the search prints is kept.
  for (int attempt = 0; attempt < 200 && window_.empty(); ++attempt) {
    std::istringstream found(RunTool("search --onlyvisible --name '^Klondike$'"));
    found >> window_;
    if (window_.empty()) {
      Pause(0.1);
    }
  }
  // A fixed wait for the cards to be dealt once the window is there; the result itself tells only
  // whether a window was found.
  Pause(1.5);
  return !window_.empty();
}

void WindowedGame::ClickWorldPoint(platform::Vector3 point, int clicks) {
  const std::array<int, 2> pixel = WindowPixel(point);
  std::ignore = RunTool("mousemove --window " + window_ + " " + std::to_string(pixel[0]) + " " + std::to_string(pixel[1]));
  Pause(0.1);
  // The clicks follow each other after 90 ms, close enough for two of them to be taken as a double
  // click.
  std::ignore = RunTool("click --repeat " + std::to_string(clicks) + " --delay 90 1");
  Pause(0.4);
}

void WindowedGame::DragWorldPoint(platform::Vector3 from, platform::Vector3 to) {
  constexpr int kSteps = 8;
  const auto moveTo = [this](platform::Vector3 point) {
    const std::array<int, 2> pixel = WindowPixel(point);
    std::ignore =
        RunTool("mousemove --window " + window_ + " " + std::to_string(pixel[0]) + " " + std::to_string(pixel[1]));
  };
  // The pointer rests on the card before the button goes down, so the press lands on it and not on
  // the place the pointer came from.
  moveTo(from);
  Pause(0.1);
  std::ignore = RunTool("mousedown 1");
  Pause(0.1);
  for (int step = 1; step <= kSteps; ++step) {
    // Goes in eight equal parts along a straight line: step 2 is a quarter of the way and step 8
    // is the target itself. The short pauses spread the motion over time, so the game sees a drag
    // and not one jump.
    moveTo(from + (to - from) * (static_cast<float>(step) / kSteps));
    Pause(0.03);
  }
  Pause(0.1);
  std::ignore = RunTool("mouseup 1");
  Pause(0.5);
}

void WindowedGame::PressKey(const std::string& key) {
  // Focus comes first, and --sync waits until it has changed, so the key is not sent to a window
  // without focus.
  std::ignore = RunTool("windowfocus --sync " + window_);
  std::ignore = RunTool("key --window " + window_ + " " + key);
  Pause(0.4);
}

void WindowedGame::Pause(double seconds) const {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void WindowedGame::HideWindow() { std::ignore = RunTool("windowunmap --sync " + window_); }

void WindowedGame::ShowWindow() { std::ignore = RunTool("windowmap --sync " + window_); }

// Gives the program's exit code, or -1 when it died by a signal or had to be killed after ten
// seconds. The id is spent afterwards, so input and WaitForState belong before this call.
int WindowedGame::End(Ending ending) {
  switch (ending) {
    case Ending::Terminate:
      kill(process_, SIGTERM);
      break;
    case Ending::Interrupt:
      kill(process_, SIGINT);
      break;
    case Ending::HangUp:
      kill(process_, SIGHUP);
      break;
    case Ending::DestroyWindow:
      std::ignore = RunTool("windowclose " + window_);
      break;
  }
  const int exitCode = WaitForExit(process_, 10);
  process_ = -1;
  return exitCode;
}

nlohmann::json WindowedGame::Dump() const {
  std::ifstream file(directory_.File("dump.json"));
  // With exceptions off, a missing or half-written file gives a discarded value, which
  // WaitForState takes as "not yet".
  return nlohmann::json::parse(file, nullptr, false);
}

// The name and flag are captured by value, so the predicate outlives the call. A state that lacks
// the entry fails it for `shown` false too: absent is not the same as hidden.
std::function<bool(const nlohmann::json&)> Shows(const std::string& name, bool shown) {
  return [name, shown](const nlohmann::json& state) {
    return state.contains("shown") && state["shown"].contains(name) && state["shown"][name] == shown;
  };
}

std::optional<nlohmann::json> WindowedGame::WaitForState(const std::function<bool(const nlohmann::json&)>& holds,
                                                         double seconds) {
  using Clock = std::chrono::steady_clock;
  constexpr double kLookEvery = 0.02;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const std::filesystem::path dump = directory_.File("dump.json");
  while (Clock::now() < deadline) {
    // The old dump is removed before a new one is asked for, so a file found below was written
    // after this round began and cannot be a stale state.
    std::filesystem::remove(dump);
    kill(process_, SIGUSR1);
    // The game writes the dump after its next frame; until then it is missing or half written.
    nlohmann::json read = nlohmann::json::value_t::discarded;
    while (read.is_discarded() && Clock::now() < deadline) {
      Pause(kLookEvery);
      read = Dump();
    }
    // A complete dump that does not satisfy the predicate sends the outer loop round for a fresh
    // one. When time runs out in the middle of a wait, the value is still discarded and is not
    // tested.
    if (!read.is_discarded() && holds(read)) {
      return read;
    }
  }
  return std::nullopt;
}

std::string WindowedGame::SaveFile() const { return (dataDirectory_ / "player.ord").string(); }

std::string WindowedGame::Log() const { return ReadFileText(directory_.File("log.txt")); }

// Reads the picture the game was told to write itself, unlike CaptureWindow, which grabs the
// window from the display with an outside tool.
std::vector<int> WindowedGame::ScreenshotPixel(platform::Vector3 point) const {
  return CapturePixel("screen.png", point);
}

bool WindowedGame::CaptureWindow(const std::string& name) const {
  const std::string command = "DISPLAY=" + display_->name() + " import -window " + window_ + " '" +
                              directory_.File(name) + "' 2>/dev/null";
  // False when the tool is absent or fails, so a test can leave out its pixel checks instead of
  // failing.
  return std::system(command.c_str()) == 0;
}

// Gives red, green and blue from 0 to 255, or an empty list when the picture cannot be loaded or
// the point lies outside it; callers check the size before indexing. The point is turned into
// window pixels, so the picture must have the window's size.
std::vector<int> WindowedGame::CapturePixel(const std::string& name, platform::Vector3 point) const {
  SDL_Surface* loaded = IMG_Load(directory_.File(name).c_str());
  if (loaded == nullptr) {
    return {};
  }
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever the file's
  // own format was.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const std::array<int, 2> pixel = WindowPixel(point);
  std::vector<int> colour;
  if (pixel[0] >= 0 && pixel[1] >= 0 && pixel[0] < surface->w && pixel[1] < surface->h) {
    // Rows are `pitch` bytes apart, which may be more than four times the width: pixel (10, 2)
    // starts at 2 * pitch + 40.
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels) + pixel[1] * surface->pitch + pixel[0] * 4;
    colour = {bytes[0], bytes[1], bytes[2]};
  }
  SDL_FreeSurface(surface);
  return colour;
}

}  // namespace klondike
