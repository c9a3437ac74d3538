// A bare SDL2 program to set the windowed game against: plain SDL2, SDL_ttf and SDL_mixer calls
// and none of the game's classes, so that it pays only what any such program pays. It opens a
// 540x960 window on SDL's software renderer (without the OpenGL framebuffer SDL would otherwise put
// behind it), the sound device as SDL_mixer opens it by default (going on without sound when there
// is none), and a DejaVu Sans font, and paces itself to 60 frames a second. Redrawing every frame,
// it draws a felt and 52 cards that move, as a table with cards sliding has; otherwise it
// presents only after window events. It writes only the first-frame notice the window benchmark
// reads, and runs for the seconds given or until it is closed (SIGTERM closes it).

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/sdl/FirstFrameNotice.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFramesPerSecond = 60;
constexpr int kCardCount = 52;
constexpr int kCardWidth = 66;
constexpr int kCardHeight = 94;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Settings {
  double seconds = 10;
  bool everyFrame = true;
  std::string font = kDefaultFont;
};

void PrintUsage(std::ostream& stream) {
  stream << "Usage: bare_window [--seconds S] [--redraw every-frame|when-changed] [--font FILE]\n"
            "A bare SDL2 window (software renderer, SDL_ttf, SDL_mixer) for the window benchmark.\n";
}

// False, with a message, for a command line it does not take.
[[nodiscard]] bool ParseSettings(int argumentCount, char** arguments, Settings& settings) {
  for (int index = 1; index < argumentCount; ++index) {
    const std::string_view option = arguments[index];
    const char* value = index + 1 < argumentCount ? arguments[index + 1] : nullptr;
    if (option == "--seconds" && value != nullptr) {
      char* end = nullptr;
      settings.seconds = std::strtod(value, &end);
      if (end == value || *end != '\0' || !(settings.seconds >= 0.1 && settings.seconds <= 3600)) {
        std::cerr << "bare_window: --seconds takes a number from 0.1 to 3600\n";
        return false;
      }
    } else if (option == "--redraw" && value != nullptr &&
               (std::strcmp(value, "every-frame") == 0 || std::strcmp(value, "when-changed") == 0)) {
      settings.everyFrame = std::strcmp(value, "every-frame") == 0;
    } else if (option == "--font" && value != nullptr) {
      settings.font = value;
    } else {
      PrintUsage(std::cerr);
      return false;
    }
    ++index;
  }
  return true;
}

// A white card with a dark edge and a letter, as a texture.
SDL_Texture* MakeCard(SDL_Renderer* renderer, TTF_Font* font) {
  SDL_Surface* card = SDL_CreateRGBSurfaceWithFormat(0, kCardWidth, kCardHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (card == nullptr) {
    return nullptr;
  }
  SDL_FillRect(card, nullptr, SDL_MapRGBA(card->format, 40, 40, 40, 255));
  SDL_Rect face{1, 1, kCardWidth - 2, kCardHeight - 2};
  SDL_FillRect(card, &face, SDL_MapRGBA(card->format, 250, 250, 245, 255));
  if (font != nullptr) {
    if (SDL_Surface* letter = TTF_RenderUTF8_Blended(font, "K", SDL_Color{200, 20, 30, 255}); letter != nullptr) {
      SDL_Rect corner{4, 2, letter->w, letter->h};
      SDL_BlitSurface(letter, nullptr, card, &corner);
      SDL_FreeSurface(letter);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, card);
  SDL_FreeSurface(card);
  return texture;
}

void DrawFrame(SDL_Renderer* renderer, SDL_Texture* card, SDL_Texture* title, Uint64 frame) {
  SDL_SetRenderDrawColor(renderer, 0, 100, 40, 255);
  SDL_RenderClear(renderer);
  for (int index = 0; index < kCardCount; ++index) {
    const double phase = static_cast<double>(frame) * 0.05 + index * 0.4;
    const SDL_Rect place{static_cast<int>(30 + (index % 7) * 70 + 10 * std::sin(phase)),
                         static_cast<int>(160 + (index / 7) * 90 + 10 * std::cos(phase)), kCardWidth, kCardHeight};
    SDL_RenderCopy(renderer, card, nullptr, &place);
  }
  if (title != nullptr) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(title, nullptr, nullptr, &width, &height);
    const SDL_Rect place{(kWidth - width) / 2, 20, width, height};
    SDL_RenderCopy(renderer, title, nullptr, &place);
  }
  SDL_RenderPresent(renderer);
}

int Run(const Settings& settings) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::cerr << "bare_window: " << SDL_GetError() << '\n';
    return 1;
  }
  const bool sound = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                        kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (renderer == nullptr) {
    std::cerr << "bare_window: " << SDL_GetError() << '\n';
    return 1;
  }
  TTF_Init();
  TTF_Font* font = TTF_OpenFont(settings.font.c_str(), 24);
  SDL_Texture* card = MakeCard(renderer, font);
  SDL_Texture* title = nullptr;
  if (font != nullptr) {
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "0:00", SDL_Color{255, 255, 255, 255}); text != nullptr) {
      title = SDL_CreateTextureFromSurface(renderer, text);
      SDL_FreeSurface(text);
    }
  }

  const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(settings.seconds * SDL_GetPerformanceFrequency());
  Uint64 next = SDL_GetPerformanceCounter();
  bool redrawNeeded = true;
  bool shown = false;
  bool running = true;
  for (Uint64 frame = 0; running && SDL_GetPerformanceCounter() < end; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      running = running && event.type != SDL_QUIT;
      redrawNeeded = redrawNeeded || event.type == SDL_WINDOWEVENT;
    }
    if (redrawNeeded || settings.everyFrame) {
      DrawFrame(renderer, card, title, frame);
      redrawNeeded = false;
      if (!shown) {
        std::cerr << platform::sdl::FirstFrameNotice() << '\n';
        shown = true;
      }
    }
    next += ticksPerFrame;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next > now) {
      SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
    } else {
      next = now;
    }
  }

  SDL_DestroyTexture(title);
  SDL_DestroyTexture(card);
  if (font != nullptr) {
    TTF_CloseFont(font);
  }
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (sound) {
    Mix_CloseAudio();
  }
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  Settings settings;
  if (argumentCount == 2 && (std::strcmp(arguments[1], "--help") == 0 || std::strcmp(arguments[1], "-h") == 0)) {
    PrintUsage(std::cout);
    return 0;
  }
  if (!ParseSettings(argumentCount, arguments, settings)) {
    return 2;
  }
  return Run(settings);
}
