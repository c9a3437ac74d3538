#include "platform/sdl/SoundSynthesizer.h"

#include <SDL.h>

namespace platform::sdl {

namespace {

// Rates outside these are no audio device's; the clips would be useless or enormous.
constexpr int kLowestSampleRate = 8000;
constexpr int kHighestSampleRate = 384000;

}  // namespace

std::vector<std::int16_t> SynthesizeClip(const Catalogue& catalogue, const std::string& name, int sampleRate) {
  if (sampleRate < kLowestSampleRate || sampleRate > kHighestSampleRate) {
    SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Cannot make the clip \"%s\" at %d samples a second", name.c_str(),
                 sampleRate);
    return {};
  }
  return catalogue.Synthesize(name, sampleRate);
}

}  // namespace platform::sdl
