#pragma once

#include <cstdint>
#include <vector>

namespace klondike::art {

// The game's short sound effects as interleaved 16-bit stereo samples at `sampleRate`, each
// fading in from and out to silence.

// A riffle shuffle: a run of quick papery clicks, fastest in the middle, and the deck settling.
[[nodiscard]] std::vector<std::int16_t> SynthesizeShuffle(int sampleRate);
// A card flicked off the stock.
[[nodiscard]] std::vector<std::int16_t> SynthesizeCardFlick(int sampleRate);
// A card laid down on the table: a soft low knock.
[[nodiscard]] std::vector<std::int16_t> SynthesizeCardPlaced(int sampleRate);
// A move taken back: two soft notes stepping down.
[[nodiscard]] std::vector<std::int16_t> SynthesizeUndo(int sampleRate);
// A won game: a rising major arpeggio that lands on a bright chord.
[[nodiscard]] std::vector<std::int16_t> SynthesizeFanfare(int sampleRate);

}  // namespace klondike::art
