#pragma once

#include <cstdint>
#include <vector>

namespace klondike::art {

// The background music: four calm bars in C major of marimba chords, a steel-pan tune, a soft
// bass and a shaker, about eleven seconds long, as interleaved 16-bit stereo samples at
// `sampleRate`. It is made to loop: every sound that rings past the end carries on from the
// start, so the end joins the start without a seam.
[[nodiscard]] std::vector<std::int16_t> SynthesizeMusicLoop(int sampleRate);

}  // namespace klondike::art
