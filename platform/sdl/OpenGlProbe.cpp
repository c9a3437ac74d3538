/*
 * Judges OpenGL at two levels of cost. HasGraphicsDevice only looks at names in the device
 * directory, without touching SDL. ProbeOpenGl makes a real context and sorts it by its renderer
 * string, with Missing as the answer whenever a step fails.
 */
#include "platform/sdl/OpenGlProbe.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <system_error>

#include <SDL.h>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {
namespace {

constexpr unsigned int kGlRenderer = 0x1F01;
using GetString = const unsigned char* (*)(unsigned int);

// Lowers the case of its own copy first, so that "Software Rasterizer" matches, and searches for
// substrings because drivers add details such as versions around the name.
bool NamesSoftwareRasterizer(std::string renderer) {
  std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                 [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
  constexpr std::array<std::string_view, 4> kSoftwareNames{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
  return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                     [&renderer](std::string_view name) { return renderer.find(name) != std::string::npos; });
}

bool HoldsRenderNode(const std::filesystem::path& directory) {
  std::error_code error;
  // The error-code overloads keep a missing or unreadable directory from throwing; it counts as
  // holding no render node.
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    // Searching backwards from position 0 tests for a prefix: "renderD128" counts, "card0" does
    // not.
    if (entry->path().filename().string().rfind("renderD", 0) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool HasGraphicsDevice(const std::filesystem::path& deviceDirectory) {
  std::error_code error;
  return HoldsRenderNode(deviceDirectory / "dri") || std::filesystem::exists(deviceDirectory / "nvidia0", error);
}

OpenGlKind ProbeOpenGl() {
  // Mesa's llvmpipe would otherwise start a rendering thread per processor for this one query and
  // keep them for the life of the process.
  SDL_setenv("LP_NUM_THREADS", "0", 0);
  const WindowPointer window(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
  if (!window) {
    return OpenGlKind::Missing;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window.get());
  if (context == nullptr) {
    return OpenGlKind::Missing;
  }
  OpenGlKind kind = OpenGlKind::Missing;
  // Creating the context also made it current, which glGetString needs; a function that is not
  // found or a null string leaves the kind at Missing.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr; name != nullptr) {
    kind = NamesSoftwareRasterizer(reinterpret_cast<const char*>(name)) ? OpenGlKind::Software : OpenGlKind::Hardware;
  }
  // The context goes before its window, which WindowPointer releases on return.
  SDL_GL_DeleteContext(context);
  return kind;
}

}  // namespace platform::sdl
