#pragma once

#include "platform/Vector3.h"

namespace klondike::layout {

// The table is laid out for a portrait phone screen of about 9:16, in world units. Seven
// columns 1.8 apart hold cards 1.6 wide; the stock sits above column 0 and the foundations
// above columns 3 to 6, so that the waste, fanned from 2.5 to 3.5 right of the stock, stays
// clear of both (its right edge at 4.3, the first foundation's left edge at 4.6).
inline constexpr platform::Size kCardSize{1.6F, 2.24F};
inline constexpr float kColumnSpacing = 1.8F;
inline constexpr platform::Size kVisibleWorld{12.8F, 22.76F};
inline constexpr platform::Vector3 kCameraCentre{0, 0, -10};

inline constexpr float kTopBarBottom = 10.18F;
inline constexpr float kTopRowY = 8.9F;
inline constexpr float kColumnsY = 6.3F;
inline constexpr float kBottomBarTop = -9.9F;
inline constexpr float kBottomBarY = (kBottomBarTop - kVisibleWorld.height / 2) / 2;

// The advert banner's strip, kept free for it: below the longest column (whose last card ends
// above y = -4.7) and the score panel (down to -6.5), above the auto-complete button (from -8.25).
inline constexpr platform::Vector3 kBannerCentre{0, -7.35F, 0};
inline constexpr platform::Size kBannerSize{9.6F, 1.5F};

// On a screen wider than tall the view is the table alone, from above its top row (whose cards
// end at 10.02) to below the winnable label under its longest column, with a strip at least this
// wide on each side for the controls.
inline constexpr float kTableTop = 10.4F;
inline constexpr float kTableBottom = -6.1F;
inline constexpr float kNarrowestSideStrip = 5.6F;

inline constexpr float kAnchorDepth = 0;
inline constexpr float kTableDepth = 50;

[[nodiscard]] constexpr float ColumnX(int column) { return (static_cast<float>(column) - 3) * kColumnSpacing; }

}  // namespace klondike::layout
