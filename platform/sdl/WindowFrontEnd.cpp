#include "platform/sdl/WindowFrontEnd.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/WebAddress.h"
#include "platform/sdl/AudioPlayer.h"
#include "platform/sdl/FirstFrameNotice.h"
#include "platform/sdl/FontFiles.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

namespace platform::sdl {
namespace {

constexpr const char* kOrganisation = "KlondikePatience";
constexpr const char* kApplication = "Klondike";

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
    path.pop_back();
  }
  return path;
}

std::string ApplicationDataPath() {
  char* path = SDL_GetPrefPath(kOrganisation, kApplication);
  if (path == nullptr) {
    std::cerr << "No data directory for the application (" << SDL_GetError() << "); using the current directory\n";
    return ".";
  }
  std::string result(path);
  SDL_free(path);
  return WithoutTrailingSeparators(std::move(result));
}

std::string GivenDataPath(const std::string& directory) {
  if (directory.empty()) {
    std::cerr << "The data directory given is empty; using the current directory\n";
    return ".";
  }
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::cerr << "Cannot create the data directory '" << directory << "': " << error.message() << '\n';
  }
  return WithoutTrailingSeparators(directory);
}

// The directory of the program, where its own pages are installed.
std::optional<std::string> ProgramDirectory() {
  char* path = SDL_GetBasePath();
  if (path == nullptr) {
    return std::nullopt;
  }
  std::string result(path);
  SDL_free(path);
  return WithoutTrailingSeparators(std::move(result));
}

std::string_view SoundOutputStep(AudioOutput output) {
  switch (output) {
    case AudioOutput::Device: return "sound device open";
    case AudioOutput::Silent: return "silent sound output open";
    case AudioOutput::None: break;
  }
  return "no sound output";
}

// The music, the felt and the font list are made on threads of their own, each of which would
// otherwise get a heap of its own from glibc: what one frees could not serve another, and the
// heaps' peaks would add up. The few threads share one heap instead.
void ShareOneHeapAmongThreads() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(const FrontEndSettings& settings)
    : dataPath_(settings.dataDirectory.has_value() ? GivenDataPath(*settings.dataDirectory) : ApplicationDataPath()),
      diagnostics_(settings.diagnostics),
      standardError_(std::cerr) {
  ShareOneHeapAmongThreads();
  MarkStartUpStep("program loaded, command line read");
  // The window's first frame waits for the font list: it is read while the sound output opens,
  // the game loads and the window opens.
  StartReadingFontList();
  audio_ = std::make_unique<AudioPlayer>(catalogue(), [this](std::string_view line) { WriteLogLine(line); });
  MarkStartUpStep(SoundOutputStep(audio_->output()));
#ifdef __EMSCRIPTEN__
  web::WriteReplacedFilesThrough();
#endif
}

WindowFrontEnd::~WindowFrontEnd() = default;

std::string WindowFrontEnd::ApplicationDirectory() {
  if (programDirectory_.empty()) {
    programDirectory_ = ProgramDirectory().value_or(FrontEnd::ApplicationDirectory());
  }
  return programDirectory_;
}

// SDL opens the address with the desktop's opener, given as its argument and not through a
// shell; in a browser, in a new tab.
void WindowFrontEnd::OpenUrl(const std::string& url) {
  const std::string ownPages = FileAddress(ApplicationDirectory(), "");
  if (!IsOpenableAddress(url, ownPages)) {
    std::cerr << "Not opening '" << url << "': only http and https addresses and the game's own pages are opened\n";
    return;
  }
#ifdef __EMSCRIPTEN__
  // A page cannot open file addresses: the game's own pages lie beside it on the site.
  const std::string address = url.starts_with(ownPages) ? url.substr(ownPages.size()) : url;
#else
  const std::string& address = url;
#endif
  if (SDL_OpenURL(address.c_str()) != 0) {
    std::cerr << "Cannot open '" << url << "' in the browser: " << SDL_GetError() << '\n';
  }
}

void WindowFrontEnd::PlayClip(std::uint64_t sourceKey, const AudioClip& clip, bool loop) {
  audio_->Play(sourceKey, clip.name, loop ? AudioPlayer::Repeat::Loop : AudioPlayer::Repeat::Once);
}

void WindowFrontEnd::StopClip(std::uint64_t sourceKey) { audio_->Stop(sourceKey); }

void WindowFrontEnd::WriteLogLine(std::string_view line) {
  if (diagnostics_ == Diagnostics::StandardError) {
    standardError_.Write(line);
  }
}

}  // namespace platform::sdl
