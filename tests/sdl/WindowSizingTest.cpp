#include "platform/sdl/WindowSizing.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::sdl {

void PrintTo(WindowSize size, std::ostream* stream) { *stream << size.width << "x" << size.height; }

namespace {

constexpr WindowSize kGameSize{540, 960};

TEST(WindowSizing, FirstWindowFitsTheUsableAreaInTheGamesShape) {
  struct Case {
    WindowSize usable;
    WindowSize first;
  };
  const std::vector<Case> cases{
      // A laptop screen: 960 pixels tall would open partly off screen.
      {{1366, 768}, {409, 728}},
      {{1366, 728}, {387, 688}},
      {{1920, 1080}, {540, 960}},
      // A large screen keeps the game's own size.
      {{3840, 2160}, {540, 960}},
      // A narrow area limits the width instead.
      {{400, 1200}, {400, 711}},
  };
  for (const Case& fit : cases) {
    EXPECT_EQ(FitToUsableArea(kGameSize, fit.usable), fit.first);
  }
}

TEST(WindowSizing, AnUnknownUsableAreaKeepsThePreferredSize) {
  EXPECT_EQ(FitToUsableArea(kGameSize, {0, 0}), kGameSize);
  EXPECT_EQ(FitToUsableArea(kGameSize, {1000, 30}), kGameSize);
}

TEST(WindowSizing, MinimumIsHalfTheGamesSizeButNeverMoreThanTheFirstWindow) {
  EXPECT_EQ(MinimumWindowSize(kGameSize), (WindowSize{270, 480}));
  EXPECT_EQ(MinimumWindowSize({409, 728}), (WindowSize{270, 480}));
  EXPECT_EQ(MinimumWindowSize({200, 356}), (WindowSize{200, 356}));
}

}  // namespace
}  // namespace platform::sdl
