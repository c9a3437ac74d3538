/*
 * Works in ticks of SDL's performance counter: BeginFrame measures from one frame's start to the
 * next, while WaitForNextFrame sleeps to a separate deadline that moves on by one period a call.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL.h>

namespace platform::sdl {
namespace {

constexpr double kLongestFrameSeconds = 0.1;

}  // namespace

FramePacer::FramePacer(double framesPerSecond)
    : frequency_(SDL_GetPerformanceFrequency()),
      period_(static_cast<std::uint64_t>(static_cast<double>(frequency_) / framesPerSecond)),
      deadline_(SDL_GetPerformanceCounter()) {}

double FramePacer::BeginFrame() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t elapsed = frameStart_ == 0 ? period_ : now - frameStart_;
  frameStart_ = now;
  return std::min(static_cast<double>(elapsed) / static_cast<double>(frequency_), kLongestFrameSeconds);
}

void FramePacer::Restart() {
  frameStart_ = 0;
  deadline_ = SDL_GetPerformanceCounter();
}

void FramePacer::WaitForNextFrame() {
  deadline_ += period_;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // At 60 frames per second a period is about 16.7 ms: arriving 10 ms late keeps the deadline, so
  // the next wait is shorter, but more than 16.7 ms late drops the backlog.
  if (now > deadline_ + period_) {
    deadline_ = now;
    return;
  }
  if (now < deadline_) {
    const auto ticks = static_cast<double>(deadline_ - now);
    std::this_thread::sleep_for(std::chrono::duration<double>(ticks / static_cast<double>(frequency_)));
  }
}

}  // namespace platform::sdl
