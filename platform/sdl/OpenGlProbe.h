#pragma once

namespace platform::sdl {

enum class OpenGlKind {
  // OpenGL runs on a graphics processor.
  Hardware,
  // OpenGL is a rasterizer on the processor (llvmpipe, softpipe, swrast), as under Xvfb.
  Software,
  // No OpenGL context could be made.
  Missing,
};

// Makes a throwaway hidden window with an OpenGL context and asks who renders it. The video
// subsystem must be running.
[[nodiscard]] OpenGlKind ProbeOpenGl();

}  // namespace platform::sdl
