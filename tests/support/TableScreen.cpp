/*
 * Maps world points with a camera built afresh from the layout constants on each call, so it needs
 * no running game.
 */
#include "tests/support/TableScreen.h"

#include "platform/Camera.h"
#include "scene/TableLayout.h"

namespace klondike {

platform::ScreenPoint TableScreenPoint(platform::Vector3 point) {
  platform::Camera camera;
  camera.SetView(layout::kCameraCentre, layout::kVisibleWorld);
  camera.SetScreenSize(kDefaultScreenWidth, kDefaultScreenHeight);
  return camera.WorldToScreenPoint(point);
}

}  // namespace klondike
