#include "scene/KeyboardScene.h"

#include "moves/KeyboardFocus.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "scene/TableLayout.h"

namespace klondike {
namespace {

// A warm gold that stands out on the felt and on the white card faces alike.
constexpr platform::Color kRingColour{1.0F, 0.78F, 0.12F, 1};
constexpr float kRingMargin = 0.18F;

}  // namespace

void BuildKeyboardPlay(platform::Scene& scene, platform::GameObject& game) {
  platform::GameObject& ring = scene.CreateObject("focusRing");
  auto& outline = ring.AddComponent<platform::SpriteRenderer>();
  outline.sprite = platform::Picture{"outline/focus"};
  outline.color = kRingColour;
  outline.size = {layout::kCardSize.width + kRingMargin, layout::kCardSize.height + kRingMargin};
  ring.SetActive(false);
  game.AddComponent<KeyboardFocus>().ring = ring.id();
}

}  // namespace klondike
