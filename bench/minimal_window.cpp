// The smallest SDL program that does what the windowed game must do before it draws anything: an
// empty window of the game's size on the renderer the game would pick, paced to the game's frame
// rate, with the game's fonts and audio output opened the game's way. The window benchmark sets
// the game's costs against it. It reports no figures itself: beside what the game's own classes
// write, it writes only the first-frame notice. It runs for the seconds given or until it is
// closed (SIGTERM closes it, as it does the game).

#include <SDL.h>
#include <SDL_ttf.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/sdl/AudioPlayer.h"
#include "platform/sdl/FirstFrameNotice.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TrueTypeSession.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowSettings.h"

namespace {

using platform::sdl::FontPointer;
using platform::sdl::FontWeight;

enum class Redraw {
  // Clears and presents every frame: the cost of a frame that changes.
  EveryFrame,
  // Presents only after a window event, as the game does with a frame that has not changed.
  WhenChanged,
};

struct Settings {
  double seconds = 10;
  Redraw redraw = Redraw::EveryFrame;
};

// The size the game's text painter opens its fonts at before it sizes them for each text.
constexpr int kFontOpeningPixels = 6;
constexpr SDL_Color kFelt{0, 100, 40, 255};

// The settings, or the exit code when the command line says to stop.
[[nodiscard]] std::variant<Settings, int> ParseSettings(int argumentCount, char** arguments) {
  Settings settings;
  std::string redraw = "every-frame";
  CLI::App app("An empty window opened, paced, lettered and voiced as the game's is, for the window benchmark",
               "minimal_window");
  app.add_option("--seconds", settings.seconds, "How long to run (default 10)")->check(CLI::Range(0.1, 3600.0));
  app.add_option("--redraw", redraw, "every-frame (the default), or when-changed as the game does")
      ->check(CLI::IsMember({"every-frame", "when-changed"}));
  try {
    app.parse(argumentCount, arguments);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "minimal_window: " << error.what() << "\nRun with --help for more information.\n";
    return 2;
  }
  settings.redraw = redraw == "when-changed" ? Redraw::WhenChanged : Redraw::EveryFrame;
  return settings;
}

// DejaVu Sans, regular and bold, looked up and opened as the game's text painter does.
[[nodiscard]] std::vector<FontPointer> OpenGameFonts() {
  std::vector<FontPointer> fonts;
  for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    const std::optional<std::string> file = platform::sdl::LocateFontFile("DejaVu Sans", weight);
    FontPointer font(file.has_value() ? TTF_OpenFont(file->c_str(), kFontOpeningPixels) : nullptr);
    if (!font) {
      std::cerr << "No DejaVu Sans font" << (file.has_value() ? " in " + *file : std::string()) << '\n';
    }
    fonts.push_back(std::move(font));
  }
  return fonts;
}

// False when the window has been closed; sets `redrawNeeded` on the events after which the game redraws.
[[nodiscard]] bool HandleEvents(bool& redrawNeeded) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      return false;
    }
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_DEVICE_RESET) {
      redrawNeeded = true;
    }
  }
  return true;
}

void ClearAndPresent(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, kFelt.r, kFelt.g, kFelt.b, kFelt.a);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

[[nodiscard]] int RunWindow(const Settings& settings) {
  const platform::sdl::AudioPlayer audio;
  const platform::sdl::WindowSettings game;
  platform::sdl::Window window(game.width, game.height, platform::sdl::WindowVisibility::Shown);
  if (!window.IsOpen()) {
    std::cerr << window.error() << '\n';
    return 1;
  }
  const platform::sdl::TrueTypeSession fontRenderer;
  const std::vector<FontPointer> fonts = OpenGameFonts();
  platform::sdl::FramePacer pacer(platform::sdl::kWindowFramesPerSecond);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(settings.seconds);
  bool redrawNeeded = true;
  bool shown = false;
  while (std::chrono::steady_clock::now() < end && HandleEvents(redrawNeeded)) {
    if (redrawNeeded || settings.redraw == Redraw::EveryFrame) {
      ClearAndPresent(window.renderer());
      redrawNeeded = false;
      if (!shown) {
        std::cerr << platform::sdl::FirstFrameNotice() << '\n';
        shown = true;
      }
    }
    pacer.WaitForNextFrame();
  }
  return 0;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  const std::variant<Settings, int> parsed = ParseSettings(argumentCount, arguments);
  if (const int* exitCode = std::get_if<int>(&parsed); exitCode != nullptr) {
    return *exitCode;
  }
  return RunWindow(std::get<Settings>(parsed));
}
