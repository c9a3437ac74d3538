#pragma once

#include <filesystem>

namespace platform::sdl {

enum class OpenGlKind {
  // OpenGL runs on a graphics processor.
  Hardware,
  // OpenGL is a rasterizer on the processor (llvmpipe, softpipe, swrast), as under Xvfb.
  Software,
  // No OpenGL context could be made.
  Missing,
};

// Whether the kernel offers a device that OpenGL could render on: a render node under dri/, or
// NVIDIA's own device, in `deviceDirectory` (/dev). Without one, OpenGL could only be a rasterizer
// on the processor, and that is known without loading an OpenGL library.
[[nodiscard]] bool HasGraphicsDevice(const std::filesystem::path& deviceDirectory = "/dev");

// Makes a throwaway hidden window with an OpenGL context and asks who renders it. The video
// subsystem must be running. The OpenGL library is unloaded again with the throwaway window.
[[nodiscard]] OpenGlKind ProbeOpenGl();

}  // namespace platform::sdl
