#pragma once

#include "platform/Canvas.h"
#include "platform/Lettering.h"
#include "platform/Pixels.h"
#include "platform/SignedDistance.h"

// The game's pictures are painted with the platform's canvas and shapes.
namespace klondike::art {

using platform::Canvas;
using platform::CoverageOf;
using platform::Intersect;
using platform::Length;
using platform::Outline;
using platform::Subtract;
using platform::Unite;
using platform::Color;
using platform::CoverageImage;
using platform::Frame;
using platform::Lettering;
using platform::Orientation;
using platform::Pixels;
using platform::Point;
using platform::TextImage;

}  // namespace klondike::art
