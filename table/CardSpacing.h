#pragma once

namespace klondike::spacing {

// How cards lie on one another, in world units, wherever they are laid out: by the deal, a
// move, a stock draw or an undo's rebuild.

// A card dealt or rebuilt onto a column lies this much below the one before it.
inline constexpr float kColumnStep = 0.33F;
// A face-up card placed on a face-up column card lies this much below it, so the card under
// it still shows its index.
inline constexpr float kFaceUpStep = 0.65F;
// Every card lies this much nearer the viewer than the card or anchor under it.
inline constexpr float kNearer = 0.03F;

// Waste cards lie right of the stock, fanned in draw three, each nearer than the one before.
inline constexpr float kWasteShift = 2.5F;
inline constexpr float kWasteFanStep = 0.5F;
inline constexpr float kWasteDepthStep = 0.2F;
inline constexpr float kFirstWasteDepth = -0.2F;

}  // namespace klondike::spacing
