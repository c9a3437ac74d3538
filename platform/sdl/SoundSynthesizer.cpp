#include "platform/sdl/SoundSynthesizer.h"

#include <SDL.h>

#include <array>
#include <string_view>

#include "platform/sdl/MusicLoop.h"
#include "platform/sdl/SoundEffects.h"

namespace platform::sdl {

namespace {

// Rates outside these are no audio device's; the clips would be useless or enormous.
constexpr int kLowestSampleRate = 8000;
constexpr int kHighestSampleRate = 384000;

struct ClipRecipe {
  std::string_view name;
  std::vector<std::int16_t> (*synthesize)(int sampleRate);
};

constexpr std::array<ClipRecipe, 6> kRecipes{{
    {"shuffle", SynthesizeShuffle},
    {"card1", SynthesizeCardFlick},
    {"cardStack", SynthesizeCardPlaced},
    {"undo", SynthesizeUndo},
    {"tada", SynthesizeFanfare},
    {"aruba", SynthesizeMusicLoop},
}};

}  // namespace

std::vector<std::int16_t> SynthesizeClip(const std::string& name, int sampleRate) {
  if (sampleRate < kLowestSampleRate || sampleRate > kHighestSampleRate) {
    SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Cannot make the clip \"%s\" at %d samples a second", name.c_str(),
                 sampleRate);
    return {};
  }
  for (const ClipRecipe& recipe : kRecipes) {
    if (recipe.name == name) {
      return recipe.synthesize(sampleRate);
    }
  }
  return {};
}

}  // namespace platform::sdl
