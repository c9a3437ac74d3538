#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Catalogue.h"

namespace platform::sdl {

// The catalogue's clip `name` as 16-bit stereo samples (interleaved left, right) at `sampleRate`; empty for a name it
// does not know.
[[nodiscard]] std::vector<std::int16_t> SynthesizeClip(const Catalogue& catalogue, const std::string& name, int sampleRate);

}  // namespace platform::sdl
