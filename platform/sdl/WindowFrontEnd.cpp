#include "platform/sdl/WindowFrontEnd.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <SDL.h>

#include "platform/sdl/AudioPlayer.h"
#include "platform/sdl/FirstFrameNotice.h"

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

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Only web addresses go to the browser opener, and none that could pass as one of its options.
bool IsWebAddress(const std::string& url) {
  const bool web = StartsWithIgnoringCase(url, "https://") || StartsWithIgnoringCase(url, "http://");
  const bool printable = std::all_of(url.begin(), url.end(), [](char character) {
    return static_cast<unsigned char>(character) > ' ' && character != 0x7F;
  });
  return web && printable;
}

std::string_view SoundOutputStep(AudioOutput output) {
  switch (output) {
    case AudioOutput::Device: return "sound device open";
    case AudioOutput::Silent: return "silent sound output open";
    case AudioOutput::None: break;
  }
  return "no sound output";
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(const FrontEndSettings& settings)
    : dataPath_(settings.dataDirectory.has_value() ? GivenDataPath(*settings.dataDirectory) : ApplicationDataPath()),
      diagnostics_(settings.diagnostics),
      standardError_(std::cerr) {
  MarkStartUpStep("program loaded, command line read");
  audio_ = std::make_unique<AudioPlayer>([this](std::string_view line) { WriteLogLine(line); });
  MarkStartUpStep(SoundOutputStep(audio_->output()));
}

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    std::cerr << "Not opening '" << url << "': only http and https addresses are opened\n";
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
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
